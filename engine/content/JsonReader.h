#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Reads JSON text in one pass into the very document nlohmann's parser builds of it: the same members in the
/// same order, the same number kinds (a whole number without a sign is unsigned, with a minus signed, anything
/// with a fraction or an exponent a double), the same strings. It takes only what it is sure of and declines
/// the rest, so whoever calls it falls back to nlohmann and every error reads as nlohmann's.
class JsonReader {
public:
    enum class Outcome {
        /// `out` holds the document.
        Parsed,
        /// The text is valid JSON but an object has a key twice; `repeatedPath` names the first repeat
        /// ("m_Waves[1].m_Count"). `out` is unspecified.
        Repeated,
        /// Not taken: a syntax error, a byte-order mark, nesting deeper than `maxDepth` (the top level counts
        /// as 1), a whole number past 64 bits or a double past its range. `out` is unspecified.
        Declined,
    };

    /// Reads the whole of `text` (whitespace around the one value allowed). Never throws but for lack of
    /// memory.
    static Outcome Read(std::string_view text, int maxDepth, nlohmann::ordered_json& out, std::string& repeatedPath);

    /// Whether two documents are the same down to each number's kind and bits, and members in the same order
    /// (nlohmann's == takes 1 and 1.0, or 0.0 and -0.0, as equal). For holding this reader to nlohmann's.
    static bool Identical(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);
};

}  // namespace engine
