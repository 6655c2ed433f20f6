#include "app/renderer/slide_layers_export.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include <com/sun/star/awt/Rectangle.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/drawing/GraphicExportFilter.hpp>
#include <com/sun/star/drawing/ShapeCollection.hpp>
#include <com/sun/star/drawing/XMasterPageTarget.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>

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

// A set of shapes of one page and the box that holds them all, in the
// page's 1/100 mm: the office frames a metafile of shapes by that box.
class ShapeSelection {
public:
    explicit ShapeSelection(const Reference<css::uno::XComponentContext>& context)
        : shapes_(css::drawing::ShapeCollection::create(context)) {}

    void add(const Reference<css::drawing::XShape>& shape) {
        css::awt::Rectangle bounds;
        Reference<css::beans::XPropertySet>(shape, css::uno::UNO_QUERY_THROW)->getPropertyValue("BoundRect") >>=
            bounds;
        if (bounds.Width <= 0 && bounds.Height <= 0) return;
        shapes_->add(shape);
        const sal_Int32 right = bounds.X + bounds.Width, bottom = bounds.Y + bounds.Height;
        left_ = empty() ? bounds.X : std::min(left_, bounds.X);
        top_ = empty() ? bounds.Y : std::min(top_, bounds.Y);
        right_ = empty() ? right : std::max(right_, right);
        bottom_ = empty() ? bottom : std::max(bottom_, bottom);
        ++count_;
    }

    bool empty() const { return count_ == 0; }

    // The shapes drawn as the given slide shows them (its number, date and
    // footer in the fields), where they lie on a slide of the given size.
    std::optional<MetafileLayer> exportAs(const Reference<css::uno::XComponentContext>& context,
                                          const Reference<css::drawing::XDrawPage>& slide, double slideWidth,
                                          double slideHeight, const std::filesystem::path& file) const {
        if (empty() || right_ <= left_ || bottom_ <= top_) return std::nullopt;
        const auto filterData = makeProperties({makeProperty("CurrentPage", css::uno::Any(slide))});
        if (!writeMetafile(context, Reference<css::lang::XComponent>(shapes_, css::uno::UNO_QUERY_THROW), file,
                           filterData))
            return std::nullopt;
        return MetafileLayer{file, SlideArea{left_ / slideWidth, top_ / slideHeight, (right_ - left_) / slideWidth,
                                             (bottom_ - top_) / slideHeight}};
    }

private:
    Reference<css::drawing::XShapes> shapes_;
    int count_ = 0;
    sal_Int32 left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// The master page's shapes the slide shows.
ShapeSelection masterShapesOf(const Reference<css::uno::XComponentContext>& context,
                              const Reference<css::drawing::XDrawPage>& slide) {
    ShapeSelection selection(context);
    const MasterShapesShown shown = shownBy(Reference<css::beans::XPropertySet>(slide, css::uno::UNO_QUERY_THROW));
    Reference<css::drawing::XMasterPageTarget> target(slide, css::uno::UNO_QUERY);
    if (!shown.any || !target.is()) return selection;
    Reference<css::drawing::XDrawPage> master = target->getMasterPage();
    if (!master.is()) return selection;
    for (sal_Int32 i = 0, count = master->getCount(); i < count; ++i) {
        Reference<css::drawing::XShape> shape(master->getByIndex(i), css::uno::UNO_QUERY);
        if (shape.is() && appearsOnSlide(shape, shown)) selection.add(shape);
    }
    return selection;
}

ShapeSelection ownShapesOf(const Reference<css::uno::XComponentContext>& context,
                           const Reference<css::drawing::XDrawPage>& slide) {
    ShapeSelection selection(context);
    for (sal_Int32 i = 0, count = slide->getCount(); i < count; ++i) {
        Reference<css::drawing::XShape> shape(slide->getByIndex(i), css::uno::UNO_QUERY);
        if (shape.is() && drawnOnSlide(shape)) selection.add(shape);
    }
    return selection;
}

}  // namespace

std::vector<MetafileLayer> exportSlideLayers(const Reference<css::uno::XComponentContext>& context,
                                             const Reference<css::drawing::XDrawPage>& slide,
                                             const std::filesystem::path& stem) {
    const ShapeSelection master = masterShapesOf(context, slide);
    if (master.empty()) return {};
    Reference<css::beans::XPropertySet> slideProperties(slide, css::uno::UNO_QUERY_THROW);
    const double width = slideProperties->getPropertyValue("Width").get<sal_Int32>();
    const double height = slideProperties->getPropertyValue("Height").get<sal_Int32>();
    if (width <= 0 || height <= 0) return {};

    // A layer the office will not write leaves the slide to its single
    // metafile rather than drawn without it.
    const std::string base = stem.string();
    std::vector<MetafileLayer> layers;
    const auto backgroundOnly = makeProperties({makeProperty("ExportOnlyBackground", css::uno::Any(true))});
    if (!writeMetafile(context, Reference<css::lang::XComponent>(slide, css::uno::UNO_QUERY_THROW),
                       base + "-background.emf", backgroundOnly))
        return {};
    layers.push_back({base + "-background.emf", SlideArea{}});
    auto masterLayer = master.exportAs(context, slide, width, height, base + "-master.emf");
    if (!masterLayer) return {};
    layers.push_back(std::move(*masterLayer));
    const ShapeSelection own = ownShapesOf(context, slide);
    if (!own.empty()) {
        auto ownLayer = own.exportAs(context, slide, width, height, base + "-shapes.emf");
        if (!ownLayer) return {};
        layers.push_back(std::move(*ownLayer));
    }
    return layers;
}

}  // namespace slidemint
