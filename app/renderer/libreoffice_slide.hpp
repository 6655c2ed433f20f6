// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include "app/renderer/office_session.hpp"
#include "app/renderer/presentation_renderer.hpp"

namespace slidemint {

// One page of an Impress document.
class LibreOfficeSlide : public Slide {
public:
    // run and file are passed unchanged to every session call. number appears only in the step
    // names of errors.
    LibreOfficeSlide(std::shared_ptr<OfficeSession> session, std::uint64_t run, std::string file, int number,
                     css::uno::Reference<css::drawing::XDrawPage> page,
                     css::uno::Reference<css::lang::XComponent> document = {});

    void exportBitmap(const std::filesystem::path& bitmapFile, int width, int height) override;
    void exportMetafile(const std::filesystem::path& metafileFile) override;
    std::vector<MetafileLayer> exportMetafileLayers(const std::filesystem::path& stem) override;
    std::u16string title() override;
    std::u16string notes() override;
    std::u16string text() override;

private:
    std::shared_ptr<OfficeSession> session_;
    std::uint64_t run_;
    std::string file_;
    int number_;
    css::uno::Reference<css::drawing::XDrawPage> page_;
    // Used only by exportMetafileLayers, which passes it on with page_.
    css::uno::Reference<css::lang::XComponent> document_;  // the presentation that holds the page
};

}  // namespace slidemint
