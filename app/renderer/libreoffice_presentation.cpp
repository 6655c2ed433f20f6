// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/libreoffice_presentation.hpp"

#include <cmath>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XMasterPagesSupplier.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "app/renderer/file_url.hpp"
#include "app/renderer/libreoffice_slide.hpp"
#include "app/renderer/presentation_file_check.hpp"
#include "app/renderer/refusing_interaction_handler.hpp"
#include "app/renderer/renderer_error.hpp"
#include "app/renderer/uno_environment.hpp"

namespace slidemint {

namespace {

// The office measures pages in 1/100 mm.
double pointsFromHundredthsOfMillimetre(sal_Int32 value) { return value * 72.0 / 2540.0; }

// Opens presentations in the office through an OfficeSession and answers queries on the loaded
// document. openPresentation first checks the file on disk, then makes sure the office runs and
// takes its run number. It loads the document hidden, read-only and without macros or interaction,
// and rejects anything that is not a presentation document. Each LibreOfficePresentation method
// then does its office work inside the session's callFor or call, passing that run number and the
// file name. close clears the document reference first, so close and the destructor can both run
// without closing twice.
css::uno::Sequence<css::beans::PropertyValue> loadArguments() {
    css::uno::Reference<css::task::XInteractionHandler> refuser(new RefusingInteractionHandler);
    return makeProperties({makeProperty("Hidden", css::uno::Any(true)),
            makeProperty("ReadOnly", css::uno::Any(true)),
            makeProperty("MacroExecutionMode", css::uno::Any(css::document::MacroExecMode::NEVER_EXECUTE)),
            makeProperty("UpdateDocMode", css::uno::Any(css::document::UpdateDocMode::NO_UPDATE)),
            makeProperty("InteractionHandler", css::uno::Any(refuser))});
}

// A document of another kind, or one that offers no service information, counts as no
// presentation.
bool isPresentation(const css::uno::Reference<css::lang::XComponent>& document) {
    css::uno::Reference<css::lang::XServiceInfo> info(document, css::uno::UNO_QUERY);
    return info.is() && info->supportsService("com.sun.star.presentation.PresentationDocument");
}

void closeDocument(const css::uno::Reference<css::lang::XComponent>& document) {
    css::uno::Reference<css::util::XCloseable> closeable(document, css::uno::UNO_QUERY);
    if (closeable.is()) {
        closeable->close(true);
    } else {
        document->dispose();
    }
}

// Loads the document; a null result means the office refused it.
css::uno::Reference<css::lang::XComponent> loadDocument(OfficeSession& session, const std::filesystem::path& file) {
    // Only the two exceptions caught below become PresentationOpenError with the office's message.
    // Anything else propagates to the caller's callFor.
    try {
        return session.desktop()->loadComponentFromURL(toOUString(fileUrlFromPath(file)), "_blank", 0,
                                                       loadArguments());
    } catch (const css::lang::IllegalArgumentException& e) {
        throw PresentationOpenError(file.string(), "the office suite cannot read it (" + toUtf8(e.Message) + ")");
    } catch (const css::io::IOException& e) {
        throw PresentationOpenError(file.string(), "the office suite cannot read it (" + toUtf8(e.Message) + ")");
    }
}

css::uno::Reference<css::drawing::XDrawPages> drawPages(const css::uno::Reference<css::lang::XComponent>& document) {
    return css::uno::Reference<css::drawing::XDrawPagesSupplier>(document, css::uno::UNO_QUERY_THROW)->getDrawPages();
}

// The first slide's page, or the first master page of a deck without slides.
css::uno::Reference<css::beans::XPropertySet> sizingPage(const css::uno::Reference<css::lang::XComponent>& document) {
    // A deck with neither slides nor master pages makes getByIndex(0) raise.
    auto pages = drawPages(document);
    if (pages->getCount() > 0) return {pages->getByIndex(0), css::uno::UNO_QUERY_THROW};
    auto masters = css::uno::Reference<css::drawing::XMasterPagesSupplier>(document, css::uno::UNO_QUERY_THROW)
                       ->getMasterPages();
    return {masters->getByIndex(0), css::uno::UNO_QUERY_THROW};
}

// A locale as a language tag: "en-US" from language "en" and country "US";
// a tag the locale holds whole (language "qlt") is its variant.
std::string languageTag(const css::lang::Locale& locale) {
    // Language en with country US gives en-US, en alone gives en, and an empty language gives an
    // empty tag. For qlt, the variant is returned unchanged.
    if (locale.Language == "qlt") return toUtf8(locale.Variant);
    if (locale.Language.isEmpty()) return {};
    std::string tag = toUtf8(locale.Language);
    if (!locale.Country.isEmpty()) tag += "-" + toUtf8(locale.Country);
    return tag;
}

}  // namespace

std::unique_ptr<Presentation> openPresentation(const std::shared_ptr<OfficeSession>& session,
                                               const std::filesystem::path& file) {
    std::string name = file.string();
    // Checked here, before the office sees the file: it would open an empty
    // file as a new presentation and hide a missing permission behind an
    // internal error.
    if (const std::string problem = PresentationFileProblem(file); !problem.empty())
        throw PresentationOpenError(name, problem);
    // The run number ties the document to this start of the office, and every later call on it
    // passes that run.
    std::uint64_t run = session->ensureRunning(name);
    auto document = session->callFor(name, run, "opening it", [&] {
        css::uno::Reference<css::lang::XComponent> loaded;
        try {
            loaded = loadDocument(*session, file);
        } catch (const PresentationOpenError&) {
            // When the office cannot read the file and it lacks a presentation signature, it is
            // reported as not a presentation instead of with the office's message.
            if (!HasPresentationSignature(file)) throw PresentationOpenError(name, "it is not a presentation");
            throw;
        }
        if (loaded.is() && !isPresentation(loaded)) {
            // A loaded document of another kind is closed before raising, so it does not stay open
            // in the office.
            closeDocument(loaded);
            throw PresentationOpenError(name, "it is not a presentation");
        }
        return loaded;
    });
    // A null result means the office refused the file; the signature decides which of the two
    // messages is given.
    if (!document.is()) {
        if (!HasPresentationSignature(file)) throw PresentationOpenError(name, "it is not a presentation");
        throw PresentationOpenError(name, "the office suite refused it (it is encrypted or damaged)");
    }
    return std::make_unique<LibreOfficePresentation>(session, run, name, document);
}

LibreOfficePresentation::LibreOfficePresentation(std::shared_ptr<OfficeSession> session, std::uint64_t run,
                                                 std::string file,
                                                 css::uno::Reference<css::lang::XComponent> document)
    : session_(std::move(session)), run_(run), file_(std::move(file)), document_(std::move(document)) {}

LibreOfficePresentation::~LibreOfficePresentation() {
    // close can raise when the office is gone, and a destructor must not let that escape.
    try {
        close();
    } catch (const std::exception&) {
        // Nothing more to do for a presentation whose office is gone.
    }
}

int LibreOfficePresentation::slideCount() {
    return session_->callFor(file_, run_, "counting its slides", [&] { return drawPages(document_)->getCount(); });
}

SlideSize LibreOfficePresentation::slideSize() {
    return session_->callFor(file_, run_, "reading its slide size", [&] {
        auto page = sizingPage(document_);
        // A width of 25400 hundredths of a millimetre gives 25400 * 72 / 2540 = 720 points.
        return SlideSize{pointsFromHundredthsOfMillimetre(page->getPropertyValue("Width").get<sal_Int32>()),
                         pointsFromHundredthsOfMillimetre(page->getPropertyValue("Height").get<sal_Int32>())};
    });
}

std::unique_ptr<Slide> LibreOfficePresentation::slide(int number) {
    auto page = session_->callFor(file_, run_, "looking up slide " + std::to_string(number), [&] {
        auto pages = drawPages(document_);
        // Slides are numbered from 1: in a 3-slide deck, 0 and 4 raise RendererError, and slide 3
        // is index 2.
        if (number < 1 || number > pages->getCount()) {
            throw RendererError(file_, "there is no slide " + std::to_string(number) + " (it has " +
                                           std::to_string(pages->getCount()) + ")");
        }
        return css::uno::Reference<css::drawing::XDrawPage>(pages->getByIndex(number - 1), css::uno::UNO_QUERY_THROW);
    });
    // The slide gets the document as well as its page, along with the same session and run.
    return std::make_unique<LibreOfficeSlide>(session_, run_, file_, number, page, document_);
}

std::string LibreOfficePresentation::language() {
    return session_->callFor(file_, run_, "reading its language", [&] {
        css::uno::Reference<css::beans::XPropertySet> properties(document_, css::uno::UNO_QUERY_THROW);
        css::lang::Locale locale;
        // When the property holds no Locale, >>= leaves the default locale with its fields empty,
        // which gives an empty tag.
        properties->getPropertyValue("CharLocale") >>= locale;
        return languageTag(locale);
    });
}

std::u16string LibreOfficePresentation::title() {
    return session_->callFor(file_, run_, "reading its title", [&] {
        css::uno::Reference<css::document::XDocumentPropertiesSupplier> supplier(document_,
                                                                                css::uno::UNO_QUERY_THROW);
        return toU16String(supplier->getDocumentProperties()->getTitle());
    });
}

void LibreOfficePresentation::close() {
    if (!document_.is()) return;
    // document_ is cleared before the office call, so a second close returns at once even when
    // this one raised.
    auto document = document_;
    document_.clear();
    // A document from an ended office run is only dropped, since there is no office left to close
    // it in.
    if (!session_->isCurrent(run_)) return;
    session_->call(file_, run_, "closing it", [&] { closeDocument(document); });
}

}  // namespace slidemint
