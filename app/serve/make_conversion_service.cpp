#include "app/serve/make_conversion_service.hpp"

#include "app/serve/serve_error.hpp"

namespace slidemint {

// The office pool behind the service is built apart; until it is part of
// this program, serve refuses to start rather than answer every request
// with a failure.
std::unique_ptr<ConversionService> MakeConversionService(const ServeArguments& /*args*/) {
    throw ServeError("this build has no office pool to convert with");
}

}  // namespace slidemint
