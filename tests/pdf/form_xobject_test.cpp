// SPDX-License-Identifier: GPL-2.0-or-later
// A form XObject is drawn with the same content object as a page and comes
// out as one stream object with its form dictionary.
#include <gtest/gtest.h>

#include <string>

#include "pdf/content/content_operators.hpp"
#include "pdf/content/form_xobject.hpp"
#include "pdf/pdf_object_writer.hpp"

namespace slidemint {
namespace {

TEST(FormXObject, ContentDrawnLikeAPageBecomesAFormStream) {
    TvePDFFormXObject form;
    form.objectNumber = 7;
    form.entries.Add("BBox", " [0 0 5 5]");
    form.content.Begin(nullptr, nullptr);
    form.content.SaveState().Append(RectangleText(0, 0, 5, 5)).Append(" ").Append(PathPaintText(PathPaint::Fill));
    form.content.RestoreState();
    std::string file;
    TvePDFObjectWriter writer([&file](std::string_view bytes) { file += bytes; }, 7);
    writer.WriteStreamObject(FormXObjectStream(form));
    const std::string content = "\r\nq\r\n0.0000 0.0000 5.0000 5.0000 re f\r\nQ";
    EXPECT_EQ(file, "7 0 obj\r\n<<\r\n/Type/XObject/Subtype/Form/BBox [0 0 5 5]/Length " +
                        std::to_string(content.size()) + "\r\n>>\r\nstream\r\n" + content +
                        "\r\nendstream\r\nendobj\r\n");
}

}  // namespace
}  // namespace slidemint
