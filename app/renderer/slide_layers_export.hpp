// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <vector>

#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "app/renderer/presentation_renderer.hpp"

namespace slidemint {

// The office's metafile of a slide holds its background and its own shapes,
// never its master page's shapes. A slide that shows some of them is
// exported in three layers, drawn in this order:
//   - its background (its own or its master page's), over the whole slide;
//   - its master page's shapes (logos, bars, pictures, and the footer, date
//     and number fields, which the office fills with this slide's values),
//     where they lie. Title, outline and subtitle placeholders stay out (the
//     slide's own shapes take their place), and so do the fields the slide's
//     header and footer settings hide;
//   - its own shapes, where they lie (a slide without any has no such layer).
// The master's and the slide's shapes are exported over an invisible
// rectangle the size of the page, put on the page of the document for the
// export and taken off again, so that their metafiles lie over the page.
// Files are named stem + "-background.emf", "-master.emf" and "-shapes.emf".
// Empty when the slide shows none of its master page's shapes: its single
// metafile is then all. Runs on the office session's thread; raises the
// office's exceptions.
std::vector<MetafileLayer> exportSlideLayers(const css::uno::Reference<css::uno::XComponentContext>& context,
                                             const css::uno::Reference<css::lang::XComponent>& document,
                                             const css::uno::Reference<css::drawing::XDrawPage>& slide,
                                             const std::filesystem::path& stem);

}  // namespace slidemint
