// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/slide_text.hpp"

#include "app/renderer/presentation_renderer.hpp"
#include "app/renderer/renderer_error.hpp"

namespace slidemint {

namespace {

// A text the slide may not have: a missing shape or any other failure of the
// call gives the empty text. A hung or dead office process is not the
// slide's fault and ends the conversion as any other call would.
template <class Read>
auto ReadOptionalText(Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const RendererTimeoutError&) {
        throw;
    } catch (const OfficeDiedError&) {
        throw;
    } catch (...) {
        return {};
    }
}

}  // namespace

std::u16string ReadSlideTitle(Slide& slide) {
    return ReadOptionalText([&slide] { return slide.title(); });
}

std::u16string ReadSlideNotes(Slide& slide) {
    return ReadOptionalText([&slide] { return slide.notes(); });
}

std::u16string ReadSlideText(Slide& slide) {
    std::u16string text = ReadOptionalText([&slide] { return slide.text(); });
    for (char16_t& c : text) {
        if (c == u'\r' || c == u'\v' || c == 0x2028 || c == 0x2029) c = u'\n';
        else if (c < u' ' && c != u'\n') c = u' ';
    }
    return text;
}

std::string ReadDeckLanguage(Presentation& presentation) {
    return ReadOptionalText([&presentation] { return presentation.language(); });
}

std::u16string ReadDeckTitle(Presentation& presentation) {
    return ReadOptionalText([&presentation] { return presentation.title(); });
}

}  // namespace slidemint
