// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/color.hpp"
#include "pdf/annotations/annotation_list.hpp"
#include "pdf/writer_services.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {

// "/StructParent key" of an annotation that has its place in a tagged
// document's structure; empty otherwise.
std::string StructParentEntry(int objectNumber, TvePDFWriterServices& services);

// The modification date of an annotation: "D:" + yyyymmddhhnnss of the
// local moment + the fixed zone "+05'30'".
std::string AnnotationDate(const LocalDateTime& moment);

// The dictionary of a text annotation written as object `objectNumber`.
// Every string is encrypted with that number; the date stays a literal
// string.
TvePDFDictionary TextAnnotationDictionary(const TvePDFTextAnnot& annot, int objectNumber, const std::string& date,
                               TvePDFWriterServices& services);

// Writes every annotation of the list, in list order, dated `moment`.
void WriteAnnotationObjects(const TveAnnotationList& list, const LocalDateTime& moment,
                            TvePDFWriterServices& services);

}  // namespace slidemint
