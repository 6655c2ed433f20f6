#include "app/conversion/utf8_text.hpp"

#include "platform/code_page.hpp"
#include "platform/system_environment.hpp"

#include <stdexcept>

namespace slidemint {

std::u16string Utf8ToUtf16(const std::string& text) {
    static const CodePage utf8("UTF-8");
    return utf8.toUtf16(text);
}

std::string PasswordInSystemCodePage(const std::string& typed) {
    const SystemEnvironment& environment = SystemEnvironment::current();
    const std::u16string wide = Utf8ToUtf16(typed);
    std::string bytes = environment.toAnsi(wide);
    if (environment.toWide(bytes) != wide)
        throw std::invalid_argument("the password has characters that the code page " + environment.codePage() +
                                    " cannot represent");
    return bytes;
}

}  // namespace slidemint
