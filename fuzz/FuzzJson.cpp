// Any bytes read as JSON twice: by `ParseJsonText` (our one-pass reader, nlohmann for what it declines) and by
// nlohmann alone. Both must give the same document, down to each number's kind and bits, or the same error
// line; under the default limits and under tight ones, so the depth and size refusals are compared too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/content/ContentLoader.h"
#include "engine/content/JsonReader.h"

namespace {

void Compare(std::string_view text, const engine::ContentLimits& limits) {
    std::string ours, theirs;
    const auto read = engine::ParseJsonText(text, limits, ours);
    const auto reference = engine::ParseJsonTextByNlohmann(text, limits, theirs);
    if (read.has_value() != reference.has_value() || ours != theirs ||
        (read && !engine::JsonReader::Identical(*read, *reference))) {
        std::fprintf(stderr, "the two readers differ:\n  ours:     %s\n  nlohmann: %s\n",
                     read ? read->dump().c_str() : ours.c_str(), reference ? reference->dump().c_str() : theirs.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Compare(text, engine::ContentLimits{});
    Compare(text, engine::ContentLimits{.maxBytes = 4096, .maxDepth = 3});
    return 0;
}
