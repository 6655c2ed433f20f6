// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "app/serve/form_options.hpp"
#include "app/serve/request_error.hpp"

namespace slidemint {
namespace {

TEST(FormOptions, FieldsNamedLikeTheCommandLineSetTheOptions) {
    // Boolean fields accept true, 1 and on in any letter case, and off means false. "very-high"
    // maps to quality index 2, and quotes in author are kept verbatim.
    const ConversionOptions o = OptionsFromForm({{"quality", "very-high"},
                                                 {"toc", "true"},
                                                 {"notes", "off"},
                                                 {"vector", "1"},
                                                 {"full-screen", "ON"},
                                                 {"animation", "True"},
                                                 {"hide-toolbar", "on"},
                                                 {"author", "Ana \"A\""},
                                                 {"creator", "Me"}});
    EXPECT_EQ(o.qualityIndex, 2);
    EXPECT_TRUE(o.addToc && !o.addSlideNotes && o.vectorSlides && o.fullScreen && o.animation && o.hideToolBar);
    // encrypt and openAfterConversion stay false, because no field here asks for them.
    EXPECT_FALSE(o.encrypt);
    EXPECT_FALSE(o.openAfterConversion);
    EXPECT_EQ(o.author, "Ana \"A\"");
    EXPECT_EQ(o.creator, "Me");
}

TEST(FormOptions, TheVectorFieldNamesItsRouteAsTheCommandLineDoes) {
    const struct {
        const char* value;
        bool vector;
        VectorRoute route;
    } cases[] = {{"true", true, VectorRoute::OfficePages},
                 {"pages", true, VectorRoute::OfficePages},
                 {"Metafile", true, VectorRoute::MetafilePlayer},
                 {"0", false, VectorRoute::OfficePages}};
    for (const auto& c : cases) {
        // true and pages both choose OfficePages. The route name is matched in any letter case, as
        // "Metafile" shows. "0" turns vector slides off and leaves the default route.
        const ConversionOptions o = OptionsFromForm({{"vector", c.value}});
        EXPECT_EQ(o.vectorSlides, c.vector) << c.value;
        EXPECT_EQ(o.vectorRoute, c.route) << c.value;
    }
    // emf is not an accepted route name, so the form is refused with a RequestError.
    EXPECT_THROW(OptionsFromForm({{"vector", "emf"}}), RequestError);
}

TEST(FormOptions, NoFieldsKeepTheCommandLineDefaults) {
    // An empty form has to leave every checked option at the ConversionOptions default.
    const ConversionOptions o = OptionsFromForm({});
    const ConversionOptions defaults;
    EXPECT_EQ(o.qualityIndex, defaults.qualityIndex);
    EXPECT_EQ(o.addSlideNotes, defaults.addSlideNotes);
    EXPECT_EQ(o.addToc, defaults.addToc);
    EXPECT_EQ(o.encrypt, defaults.encrypt);
}

// As on the command line: the typed text becomes the PDFDocEncoding bytes,
// and a password asks for encryption.
TEST(FormOptions, PasswordsAreTakenInPdfDocEncodingAndAskForEncryption) {
    // The Latin-1 letters keep their code points as bytes, so U+00E4 becomes E4 and U+00E9 becomes
    // E9.
    const ConversionOptions o = OptionsFromForm({{"user-password", "p\u00e4ss"}, {"owner-password", "\u00e9t\u00e9"}});
    EXPECT_TRUE(o.encrypt);
    EXPECT_EQ(o.userPassword, "p\xE4ss");
    EXPECT_EQ(o.ownerPassword, "\xE9t\xE9");
    EXPECT_TRUE(OptionsFromForm({{"encrypt", "1"}}).encrypt);
    // An empty password does not ask for encryption.
    EXPECT_FALSE(OptionsFromForm({{"user-password", ""}}).encrypt);
    // Characters outside Latin-1 map to PDFDocEncoding's own bytes. Here U+2019 becomes 0x90, and
    // the curly double quotes become 0x8D and 0x8E.
    EXPECT_EQ(OptionsFromForm({{"user-password", "don\u2019t \u201cx\u201d"}}).userPassword, "don\x90t \x8Dx\x8E");
}

TEST(FormOptions, EncryptionNamesTheMethodAndAes256TakesAnyScript) {
    // At aes-256 the password keeps its UTF-8 bytes, so Cyrillic passes through unchanged.
    const ConversionOptions o = OptionsFromForm({{"user-password", "\u043f\u0430\u0440"}, {"encryption", "aes-256"}});
    EXPECT_TRUE(o.encrypt);
    EXPECT_EQ(o.encryptionLevel, TvePDFEncryptionLevel::elAES256bit);
    EXPECT_EQ(o.userPassword, "\u043f\u0430\u0440");
    EXPECT_TRUE(OptionsFromForm({{"encryption", "aes-128"}}).encrypt);
    // Without an encryption field the level stays at 128-bit.
    EXPECT_EQ(OptionsFromForm({}).encryptionLevel, TvePDFEncryptionLevel::el128bit);
}

struct RefusedForm {
    std::vector<FormField> fields;
    // The refusal message has to contain this text somewhere.
    std::string named;  // the message names this
};

TEST(FormOptions, TaggedAsksForATaggedPdf) {
    EXPECT_TRUE(OptionsFromForm({{"tagged", "true"}}).tagged);
    // A tagged PDF may go through the pages route; only the metafile route is refused, in the next
    // case list.
    EXPECT_TRUE(OptionsFromForm({{"tagged", "1"}, {"vector", "pages"}}).tagged);
    EXPECT_FALSE(OptionsFromForm({{"tagged", "off"}}).tagged);
    EXPECT_FALSE(OptionsFromForm({}).tagged);
}

TEST(FormOptions, UnknownFieldsAndBadValuesAreRefusedNamingTheField) {
    // "High" is refused although "ON" was accepted earlier, so quality names are case-sensitive
    // while boolean values are not. A field given twice, a password with no PDFDocEncoding bytes
    // (also at aes-128), and encrypt=false together with a password are all refused. A
    // 300-character field name is cut to 64 characters followed by "...".
    const RefusedForm cases[] = {
        {{{"colour", "red"}}, "unknown field colour"},
        {{{"open", "true"}}, "unknown field open"},
        {{{"quality", "ultra"}}, "quality"},
        {{{"quality", "High"}}, "quality"},
        {{{"toc", "yes please"}}, "toc"},
        {{{"notes", ""}}, "notes"},
        {{{"encrypt", "2"}}, "encrypt"},
        {{{"author", "a"}, {"author", "b"}}, "author is given twice"},
        {{{"user-password", "\u5bc6\u7801"}}, "user-password"},
        {{{"owner-password", "\u043f\u0430\u0440\u043e\u043b\u044c"}}, "owner-password is refused"},
        {{{"encrypt", "false"}, {"owner-password", "x"}}, "encrypt"},
        {{{"encryption", "des"}}, "encryption"},
        {{{"tagged", "on"}, {"vector", "metafile"}}, "field tagged: a tagged PDF cannot be made through the metafile"},
        {{{"tagged", "maybe"}}, "tagged"},
        {{{"encryption", "aes-128"}, {"user-password", "\u043f"}}, "user-password is refused"},
        {{{std::string(300, 'x'), "1"}}, "unknown field " + std::string(64, 'x') + "..."},
    };
    for (const RefusedForm& form : cases) {
        try {
            OptionsFromForm(form.fields);
            // This is reached only when the form was accepted.
            ADD_FAILURE() << "accepted: " << form.named;
        } catch (const RequestError& error) {
            EXPECT_EQ(error.Status(), 400);
            EXPECT_NE(std::string(error.what()).find(form.named), std::string::npos) << error.what();
            // The message must stay under 120 characters, including the shortened field name.
            EXPECT_LT(std::string(error.what()).size(), 120u) << error.what();
        }
    }
}

}  // namespace
}  // namespace slidemint
