// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/slide_layers_export.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Rectangle.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/GraphicExportFilter.hpp>
#include <com/sun/star/drawing/LineStyle.hpp>
#include <com/sun/star/drawing/ShapeCollection.hpp>
#include <com/sun/star/drawing/XMasterPageTarget.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>

#include "app/renderer/file_url.hpp"
#include "app/renderer/uno_environment.hpp"

namespace slidemint {

namespace {

using css::uno::Reference;

constexpr char metafileMediaType[] = "image/x-emf";

// Which of the master page's header and footer fields the slide shows, and
// whether it shows the master's shapes at all.
struct MasterShapesShown {
    bool any = true;
    bool footer = true;
    bool number = true;
    bool date = true;
};

bool boolProperty(const Reference<css::beans::XPropertySet>& properties, const char* name, bool fallback) {
    const rtl::OUString key = rtl::OUString::createFromAscii(name);
    if (!properties->getPropertySetInfo()->hasPropertyByName(key)) return fallback;
    bool value = fallback;
    return (properties->getPropertyValue(key) >>= value) ? value : fallback;
}

MasterShapesShown shownBy(const Reference<css::beans::XPropertySet>& slide) {
    return {boolProperty(slide, "IsBackgroundObjectsVisible", true), boolProperty(slide, "IsFooterVisible", true),
            boolProperty(slide, "IsPageNumberVisible", true), boolProperty(slide, "IsDateTimeVisible", true)};
}

rtl::OUString shapeTypeOf(const Reference<css::drawing::XShape>& shape) {
    // Marked deprecated in the type library, yet the one name that tells a
    // presentation placeholder from a shape of the same kind.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return shape->getShapeType();
#pragma GCC diagnostic pop
}

// Whether a shape of the master page appears on the slide.
bool appearsOnSlide(const Reference<css::drawing::XShape>& shape, const MasterShapesShown& shown) {
    const rtl::OUString type = shapeTypeOf(shape);
    // The slide's own title and text stand where the master's placeholders
    // are; a slide never shows the placeholders themselves.
    if (type == "com.sun.star.presentation.TitleTextShape" || type == "com.sun.star.presentation.OutlinerShape" ||
        type == "com.sun.star.presentation.SubtitleShape" || type == "com.sun.star.presentation.HeaderShape")
        return false;
    if (type == "com.sun.star.presentation.FooterShape") return shown.footer;
    if (type == "com.sun.star.presentation.SlideNumberShape") return shown.number;
    if (type == "com.sun.star.presentation.DateTimeShape") return shown.date;
    Reference<css::beans::XPropertySet> properties(shape, css::uno::UNO_QUERY);
    return !properties.is() || boolProperty(properties, "Visible", true);
}

// Whether one of the slide's own shapes is drawn: a placeholder nobody
// filled shows only while editing.
bool drawnOnSlide(const Reference<css::drawing::XShape>& shape) {
    Reference<css::beans::XPropertySet> properties(shape, css::uno::UNO_QUERY);
    return !properties.is() ||
           (boolProperty(properties, "Visible", true) && !boolProperty(properties, "IsEmptyPresentationObject", false));
}

bool writeMetafile(const Reference<css::uno::XComponentContext>& context,
                   const Reference<css::lang::XComponent>& source, const std::filesystem::path& file,
                   const css::uno::Sequence<css::beans::PropertyValue>& filterData) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    auto filter = css::drawing::GraphicExportFilter::create(context);
    filter->setSourceDocument(source);
    const bool written = filter->filter(
        makeProperties({makeProperty("URL", css::uno::Any(toOUString(fileUrlFromPath(file)))),
                        makeProperty("MediaType", css::uno::Any(rtl::OUString::createFromAscii(metafileMediaType))),
                        makeProperty("FilterData", css::uno::Any(filterData))}));
    return written && std::filesystem::is_regular_file(file, ignored);
}

// Where a metafile of shapes framed by the page lies on the page, or nothing
// when its frame (EMR_HEADER's rclFrame, 1/100 mm) is not the page's size.
// The office frames such a metafile a device pixel larger than the page and
// draws it half a device pixel up and to the left of where it draws the
// page's own metafile (measured on its page-sized background rectangle: a
// page of 25400 x 19050 lies at -13, -13 in a frame of 25412 x 19062 with
// 96 pixels per inch); it is placed back by that half pixel.
std::optional<SlideArea> placedOverPage(const std::filesystem::path& file, double width, double height) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 80> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    const auto at = [&](std::size_t offset) {
        return static_cast<std::int32_t>(header[offset] | header[offset + 1] << 8 | header[offset + 2] << 16 |
                                         static_cast<std::uint32_t>(header[offset + 3]) << 24);
    };
    if (at(0) != 1) return std::nullopt;
    const double frameWidth = double(at(32)) - at(24), frameHeight = double(at(36)) - at(28);
    const double devicePixelsX = at(72), devicePixelsY = at(76);
    if (std::abs(frameWidth - width) > width / 100 || std::abs(frameHeight - height) > height / 100 ||
        devicePixelsX <= 0 || devicePixelsY <= 0)
        return std::nullopt;
    const double halfPixelX = frameWidth / devicePixelsX / 2, halfPixelY = frameHeight / devicePixelsY / 2;
    return SlideArea{halfPixelX / width, halfPixelY / height, frameWidth / width, frameHeight / height};
}

// An invisible rectangle over the whole page, put on the page for one
// export. The office frames a metafile of shapes by the box that holds them
// all; with it, that box is the page, and the metafile lies over the page as
// exactly as the slide's own metafile does.
class PageFrame {
public:
    PageFrame(const Reference<css::lang::XMultiServiceFactory>& factory, const Reference<css::drawing::XShapes>& page,
              sal_Int32 width, sal_Int32 height) {
        if (!factory.is()) return;
        shape_.set(factory->createInstance("com.sun.star.drawing.RectangleShape"), css::uno::UNO_QUERY);
        if (!shape_.is()) return;
        page->add(shape_);
        page_ = page;
        Reference<css::beans::XPropertySet> properties(shape_, css::uno::UNO_QUERY_THROW);
        properties->setPropertyValue("FillStyle", css::uno::Any(css::drawing::FillStyle_NONE));
        properties->setPropertyValue("LineStyle", css::uno::Any(css::drawing::LineStyle_NONE));
        shape_->setPosition(css::awt::Point(0, 0));
        shape_->setSize(css::awt::Size(width, height));
    }
    ~PageFrame() {
        if (!page_.is()) return;
        try {
            page_->remove(shape_);
        } catch (const css::uno::Exception&) {
            // the document is closed with the rectangle, never saved
        }
    }
    PageFrame(const PageFrame&) = delete;
    PageFrame& operator=(const PageFrame&) = delete;

    const Reference<css::drawing::XShape>& shape() const { return shape_; }

private:
    Reference<css::drawing::XShape> shape_;
    Reference<css::drawing::XShapes> page_;
};

// A set of shapes of one page and the box that holds them all, in the
// page's 1/100 mm.
class ShapeSelection {
public:
    ShapeSelection(const Reference<css::uno::XComponentContext>& context, Reference<css::drawing::XShapes> page)
        : page_(std::move(page)), shapes_(css::drawing::ShapeCollection::create(context)) {}

    void add(const Reference<css::drawing::XShape>& shape) {
        css::awt::Rectangle bounds;
        Reference<css::beans::XPropertySet>(shape, css::uno::UNO_QUERY_THROW)->getPropertyValue("BoundRect") >>=
            bounds;
        if (bounds.Width <= 0 && bounds.Height <= 0) return;
        shapes_->add(shape);
        include(bounds.X, bounds.Y, bounds.X + bounds.Width, bounds.Y + bounds.Height);
        ++count_;
    }

    bool empty() const { return count_ == 0; }

    // The shapes drawn as the given slide shows them (its number, date and
    // footer in the fields), and where they lie on it.
    std::optional<MetafileLayer> exportAs(const Reference<css::uno::XComponentContext>& context,
                                          const Reference<css::lang::XMultiServiceFactory>& factory,
                                          const Reference<css::drawing::XDrawPage>& slide, sal_Int32 slideWidth,
                                          sal_Int32 slideHeight, const std::filesystem::path& file) {
        if (empty()) return std::nullopt;
        const PageFrame frame(factory, page_, slideWidth, slideHeight);
        if (frame.shape().is()) {
            shapes_->add(frame.shape());
            include(0, 0, slideWidth, slideHeight);
        }
        const auto filterData = makeProperties({makeProperty("CurrentPage", css::uno::Any(slide))});
        const bool written = writeMetafile(
            context, Reference<css::lang::XComponent>(shapes_, css::uno::UNO_QUERY_THROW), file, filterData);
        if (frame.shape().is()) shapes_->remove(frame.shape());
        if (!written || right_ <= left_ || bottom_ <= top_) return std::nullopt;
        // The office measures its box by what the shapes draw, which can
        // differ from their bounds as the shapes report them; a metafile
        // framed by the page is placed by the page.
        const double width = slideWidth, height = slideHeight;
        if (frame.shape().is()) {
            if (const auto area = placedOverPage(file, width, height)) return MetafileLayer{file, *area};
        }
        return MetafileLayer{file, SlideArea{left_ / width, top_ / height, (right_ - left_) / width,
                                             (bottom_ - top_) / height}};
    }

private:
    void include(sal_Int32 left, sal_Int32 top, sal_Int32 right, sal_Int32 bottom) {
        const bool first = !bounded_;
        left_ = first ? left : std::min(left_, left);
        top_ = first ? top : std::min(top_, top);
        right_ = first ? right : std::max(right_, right);
        bottom_ = first ? bottom : std::max(bottom_, bottom);
        bounded_ = true;
    }

    Reference<css::drawing::XShapes> page_;
    Reference<css::drawing::XShapes> shapes_;
    int count_ = 0;
    bool bounded_ = false;
    sal_Int32 left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// The master page's shapes the slide shows.
std::optional<ShapeSelection> masterShapesOf(const Reference<css::uno::XComponentContext>& context,
                                             const Reference<css::drawing::XDrawPage>& slide) {
    const MasterShapesShown shown = shownBy(Reference<css::beans::XPropertySet>(slide, css::uno::UNO_QUERY_THROW));
    Reference<css::drawing::XMasterPageTarget> target(slide, css::uno::UNO_QUERY);
    if (!shown.any || !target.is()) return std::nullopt;
    Reference<css::drawing::XDrawPage> master = target->getMasterPage();
    if (!master.is()) return std::nullopt;
    ShapeSelection selection(context, Reference<css::drawing::XShapes>(master, css::uno::UNO_QUERY_THROW));
    for (sal_Int32 i = 0, count = master->getCount(); i < count; ++i) {
        Reference<css::drawing::XShape> shape(master->getByIndex(i), css::uno::UNO_QUERY);
        if (shape.is() && appearsOnSlide(shape, shown)) selection.add(shape);
    }
    return selection;
}

ShapeSelection ownShapesOf(const Reference<css::uno::XComponentContext>& context,
                           const Reference<css::drawing::XDrawPage>& slide) {
    ShapeSelection selection(context, Reference<css::drawing::XShapes>(slide, css::uno::UNO_QUERY_THROW));
    for (sal_Int32 i = 0, count = slide->getCount(); i < count; ++i) {
        Reference<css::drawing::XShape> shape(slide->getByIndex(i), css::uno::UNO_QUERY);
        if (shape.is() && drawnOnSlide(shape)) selection.add(shape);
    }
    return selection;
}

}  // namespace

std::vector<MetafileLayer> exportSlideLayers(const Reference<css::uno::XComponentContext>& context,
                                             const Reference<css::lang::XComponent>& document,
                                             const Reference<css::drawing::XDrawPage>& slide,
                                             const std::filesystem::path& stem) {
    std::optional<ShapeSelection> master = masterShapesOf(context, slide);
    if (!master || master->empty()) return {};
    Reference<css::beans::XPropertySet> slideProperties(slide, css::uno::UNO_QUERY_THROW);
    const sal_Int32 width = slideProperties->getPropertyValue("Width").get<sal_Int32>();
    const sal_Int32 height = slideProperties->getPropertyValue("Height").get<sal_Int32>();
    if (width <= 0 || height <= 0) return {};
    const Reference<css::lang::XMultiServiceFactory> factory(document, css::uno::UNO_QUERY);

    // A layer the office will not write leaves the slide to its single
    // metafile rather than drawn without it.
    const std::string base = stem.string();
    std::vector<MetafileLayer> layers;
    const auto backgroundOnly = makeProperties({makeProperty("ExportOnlyBackground", css::uno::Any(true))});
    if (!writeMetafile(context, Reference<css::lang::XComponent>(slide, css::uno::UNO_QUERY_THROW),
                       base + "-background.emf", backgroundOnly))
        return {};
    layers.push_back({base + "-background.emf",
                      placedOverPage(base + "-background.emf", width, height).value_or(SlideArea{})});
    auto masterLayer = master->exportAs(context, factory, slide, width, height, base + "-master.emf");
    if (!masterLayer) return {};
    layers.push_back(std::move(*masterLayer));
    ShapeSelection own = ownShapesOf(context, slide);
    if (!own.empty()) {
        auto ownLayer = own.exportAs(context, factory, slide, width, height, base + "-shapes.emf");
        if (!ownLayer) return {};
        layers.push_back(std::move(*ownLayer));
    }
    return layers;
}

}  // namespace slidemint
