// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/libreoffice_slide.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/GraphicExportFilter.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/drawing/XShapeDescriptor.hpp>
#include <com/sun/star/presentation/XPresentationPage.hpp>
#include <com/sun/star/text/XText.hpp>

#include "app/renderer/emf_check.hpp"
#include "app/renderer/file_url.hpp"
#include "app/renderer/slide_layers_export.hpp"
#include "app/renderer/renderer_error.hpp"
#include "app/renderer/uno_environment.hpp"

namespace slidemint {

namespace {

// The bitmap type whose writer honours the pixel size asked for.
constexpr char bitmapMediaType[] = "image/x-MS-bmp";

// The graphic export filter's enhanced metafile writer.
constexpr char metafileMediaType[] = "image/x-emf";

// Largest bitmap side accepted, as for any bitmap the program handles.
constexpr int maxBitmapSide = 1 << 16;

// Gives names such as com.sun.star.presentation.TitleTextShape, which textOfShape compares exactly
// and collectShapeTexts also tests by suffix.
rtl::OUString shapeTypeOf(const css::uno::Reference<css::drawing::XShapeDescriptor>& shape) {
    // Marked deprecated in the type library, yet the one reliable name of a
    // presentation placeholder: notes shapes do not list their own service.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return shape->getShapeType();
#pragma GCC diagnostic pop
}

// The text of the first shape of the given type on the page; empty when the
// page has none.
std::u16string textOfShape(const css::uno::Reference<css::drawing::XDrawPage>& page, const char* shapeType) {
    // Only the first shape of the wanted type counts. Its text is returned, or an empty string if
    // it has no text interface, even when a later shape of that type has words.
    rtl::OUString wanted = rtl::OUString::createFromAscii(shapeType);
    for (sal_Int32 i = 0, count = page->getCount(); i < count; ++i) {
        css::uno::Reference<css::drawing::XShapeDescriptor> shape(page->getByIndex(i), css::uno::UNO_QUERY);
        if (!shape.is() || shapeTypeOf(shape) != wanted) continue;
        css::uno::Reference<css::text::XText> text(shape, css::uno::UNO_QUERY);
        return text.is() ? toU16String(text->getString()) : std::u16string();
    }
    return {};
}

// One shape's words and where the shape lies, for the slide's reading order.
struct ShapeText {
    // Set only for shapes of exactly the TitleTextShape type. The sort in readingText puts these
    // ahead of all others.
    bool title = false;
    // Taken from the shape's position, Y for top and X for left, in the page's own coordinates.
    sal_Int32 top = 0;
    sal_Int32 left = 0;
    std::u16string text;
};

// The placeholders of the slide's number, date, header and footer: the
// page's furniture, not what the slide says.
bool isFurniture(const rtl::OUString& type) {
    // Types are matched by their ending, so a FooterShape counts whatever its module prefix is.
    return type.endsWith("SlideNumberShape") || type.endsWith("DateTimeShape") || type.endsWith("FooterShape") ||
           type.endsWith("HeaderShape");
}

// The shape's own alternative text (a picture's description, else its
// title); empty when it has none.
std::u16string alternativeTextOf(const css::uno::Reference<css::drawing::XShape>& shape) {
    css::uno::Reference<css::beans::XPropertySet> properties(shape, css::uno::UNO_QUERY);
    if (!properties.is()) return {};
    // Description is tried before Title. A name the shape does not list is skipped instead of
    // read, and an empty value falls through to the next name.
    for (const char* name : {"Description", "Title"}) {
        if (!properties->getPropertySetInfo()->hasPropertyByName(rtl::OUString::createFromAscii(name))) continue;
        rtl::OUString value;
        // If the Any holds no string, the extraction leaves value empty, and the loop moves on.
        properties->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
        if (!value.isEmpty()) return toU16String(value);
    }
    return {};
}

// The texts of the shapes in a collection, groups opened.
void collectShapeTexts(const css::uno::Reference<css::drawing::XShapes>& shapes, std::vector<ShapeText>& texts) {
    for (sal_Int32 i = 0, count = shapes->getCount(); i < count; ++i) {
        css::uno::Reference<css::drawing::XShape> shape(shapes->getByIndex(i), css::uno::UNO_QUERY);
        if (!shape.is()) continue;
        const rtl::OUString type =
            shapeTypeOf(css::uno::Reference<css::drawing::XShapeDescriptor>(shape, css::uno::UNO_QUERY_THROW));
        // Furniture is dropped before the group test, so a group whose type ends in one of those
        // names is not opened.
        if (isFurniture(type)) continue;
        // A shape is opened only when it both offers XShapes and names itself a GroupShape. Its
        // members then add entries with their own positions, and the group adds none.
        if (css::uno::Reference<css::drawing::XShapes> group(shape, css::uno::UNO_QUERY);
            group.is() && type == "com.sun.star.drawing.GroupShape") {
            collectShapeTexts(group, texts);
            continue;
        }
        css::uno::Reference<css::text::XText> text(shape, css::uno::UNO_QUERY);
        std::u16string words = text.is() ? toU16String(text->getString()) : std::u16string();
        // Text that is empty or only spaces, tabs and line breaks gives way to the alternative
        // text. For example, a picture box holding " \n" yields its Description, else its Title,
        // else it is dropped.
        if (words.find_first_not_of(u" \t\r\n") == std::u16string::npos) words = alternativeTextOf(shape);
        if (words.empty()) continue;
        const css::awt::Point position = shape->getPosition();
        texts.push_back({type == "com.sun.star.presentation.TitleTextShape", position.Y, position.X, std::move(words)});
    }
}

// The page's text in reading order: the title, then the other shapes from
// top to bottom and left to right, one per line.
std::u16string readingText(const css::uno::Reference<css::drawing::XDrawPage>& page) {
    std::vector<ShapeText> texts;
    collectShapeTexts(css::uno::Reference<css::drawing::XShapes>(page, css::uno::UNO_QUERY_THROW), texts);
    // Because !title puts titles first (false sorts before true), a title at top 5000 precedes a
    // body at top 1000. Ties fall to top, then left. The stable sort keeps page order for shapes
    // at the same point.
    std::stable_sort(texts.begin(), texts.end(), [](const ShapeText& a, const ShapeText& b) {
        return std::tuple(!a.title, a.top, a.left) < std::tuple(!b.title, b.top, b.left);
    });
    std::u16string joined;
    for (const ShapeText& shape : texts) {
        // The newline goes only between entries, so there is none at the end and none when a
        // single shape has words.
        if (!joined.empty()) joined += u'\n';
        joined += shape.text;
    }
    return joined;
}

// The pixel size travels inside FilterData. The target is given as a file URL made from the path.
css::uno::Sequence<css::beans::PropertyValue> exportArguments(const std::filesystem::path& bitmapFile, int width,
                                                              int height) {
    auto filterData = makeProperties({makeProperty("PixelWidth", css::uno::Any(sal_Int32(width))),
                                      makeProperty("PixelHeight", css::uno::Any(sal_Int32(height)))});
    return makeProperties({makeProperty("URL", css::uno::Any(toOUString(fileUrlFromPath(bitmapFile)))),
            makeProperty("MediaType", css::uno::Any(rtl::OUString::createFromAscii(bitmapMediaType))),
            makeProperty("FilterData", css::uno::Any(filterData))});
}

// No pixel size is given, since the metafile writer is not asked for one.
css::uno::Sequence<css::beans::PropertyValue> metafileExportArguments(const std::filesystem::path& metafileFile) {
    return makeProperties({makeProperty("URL", css::uno::Any(toOUString(fileUrlFromPath(metafileFile)))),
            makeProperty("MediaType", css::uno::Any(rtl::OUString::createFromAscii(metafileMediaType)))});
}

}  // namespace

// document stays empty unless given. Of the methods here, only exportMetafileLayers reads it.
LibreOfficeSlide::LibreOfficeSlide(std::shared_ptr<OfficeSession> session, std::uint64_t run, std::string file,
                                   int number, css::uno::Reference<css::drawing::XDrawPage> page,
                                   css::uno::Reference<css::lang::XComponent> document)
    : session_(std::move(session)), run_(run), file_(std::move(file)), number_(number), page_(std::move(page)),
      document_(std::move(document)) {}

void LibreOfficeSlide::exportBitmap(const std::filesystem::path& bitmapFile, int width, int height) {
    std::string what = "exporting slide " + std::to_string(number_);
    // The size is checked before any call into the office. For example, 0 x 600 or 70000 x 100
    // fails here with the requested size in the message.
    if (width < 1 || height < 1 || width > maxBitmapSide || height > maxBitmapSide) {
        throw RendererError(file_, what + ": a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                                       " pixels cannot be made");
    }
    // A stale file must not pass for the slide when the office writes none.
    std::error_code ignored;
    std::filesystem::remove(bitmapFile, ignored);
    // callFor runs the lambda for this run of the office, and "what" names the step. The filter's
    // result comes back as written.
    bool written = session_->callFor(file_, run_, what, [&] {
        auto filter = css::drawing::GraphicExportFilter::create(session_->remoteContext());
        // The page, not the whole document, is the source, so only this slide is drawn.
        filter->setSourceDocument(css::uno::Reference<css::lang::XComponent>(page_, css::uno::UNO_QUERY_THROW));
        return filter->filter(exportArguments(bitmapFile, width, height));
    });
    // Both checks are needed: the filter may report success without leaving a file, and the stale
    // copy was removed above.
    if (!written || !std::filesystem::is_regular_file(bitmapFile, ignored)) {
        throw RendererError(file_, what + ": the office suite wrote no bitmap to " + bitmapFile.string());
    }
}

void LibreOfficeSlide::exportMetafile(const std::filesystem::path& metafileFile) {
    std::string what = "exporting slide " + std::to_string(number_) + " as a metafile";
    std::error_code ignored;
    // As for the bitmap, an old file is removed first, so only a file written by this export
    // passes the check below.
    std::filesystem::remove(metafileFile, ignored);
    bool written = session_->callFor(file_, run_, what, [&] {
        auto filter = css::drawing::GraphicExportFilter::create(session_->remoteContext());
        filter->setSourceDocument(css::uno::Reference<css::lang::XComponent>(page_, css::uno::UNO_QUERY_THROW));
        return filter->filter(metafileExportArguments(metafileFile));
    });
    if (!written || !std::filesystem::is_regular_file(metafileFile, ignored)) {
        throw RendererError(file_, what + ": the office suite wrote no metafile to " + metafileFile.string());
    }
}

// Unlike the two exports above, this one passes document_ along with the page. It returns
// exportSlideLayers's list without checking any files here.
std::vector<MetafileLayer> LibreOfficeSlide::exportMetafileLayers(const std::filesystem::path& stem) {
    return session_->callFor(file_, run_, "exporting slide " + std::to_string(number_) + " with its master page",
                             [&] { return exportSlideLayers(session_->remoteContext(), document_, page_, stem); });
}

// Only the first title shape is read. text() instead gathers every shape, the title included.
std::u16string LibreOfficeSlide::title() {
    return session_->callFor(file_, run_, "reading the title of slide " + std::to_string(number_), [&] {
        return textOfShape(page_, "com.sun.star.presentation.TitleTextShape");
    });
}

std::u16string LibreOfficeSlide::text() {
    return session_->callFor(file_, run_, "reading the text of slide " + std::to_string(number_),
                             [&] { return readingText(page_); });
}

std::u16string LibreOfficeSlide::notes() {
    return session_->callFor(file_, run_, "reading the notes of slide " + std::to_string(number_), [&] {
        // The notes come from the page's own notes page. If the page is not a presentation page,
        // the query throws inside the call.
        auto notesPage = css::uno::Reference<css::presentation::XPresentationPage>(page_, css::uno::UNO_QUERY_THROW)
                             ->getNotesPage();
        return textOfShape(notesPage, "com.sun.star.presentation.NotesShape");
    });
}

}  // namespace slidemint
