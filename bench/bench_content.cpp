// Reading the shipped content at start: its JSON text read into documents by our reader (with the check for
// keys written twice) beside its floor, nlohmann's own parser given the same bytes with no check at all; and
// every content check of a start, files read from disk included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ContentChecks.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

namespace {

const std::vector<std::string>& ShippedTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(RINGSHOT_SOURCE_DIR "/content"))
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                all.push_back(bytes.str());
            }
        return all;
    }();
    return texts;
}

std::int64_t ShippedBytes() {
    std::int64_t bytes = 0;
    for (const std::string& text : ShippedTexts()) bytes += static_cast<std::int64_t>(text.size());
    return bytes;
}

void BM_ReadShippedJson(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& text : ShippedTexts()) {
            std::string error;
            auto document = engine::ParseJsonText(text, engine::ContentLimits{}, error);
            if (!document) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(document);
        }
    state.SetBytesProcessed(state.iterations() * ShippedBytes());
}
BENCHMARK(BM_ReadShippedJson);

// The floor: nlohmann's parser on the same bytes, without the callback that found repeated keys.
void BM_NlohmannParsesTheSameBytes(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& text : ShippedTexts()) {
            auto document = nlohmann::ordered_json::parse(text);
            benchmark::DoNotOptimize(document);
        }
    state.SetBytesProcessed(state.iterations() * ShippedBytes());
}
BENCHMARK(BM_NlohmannParsesTheSameBytes);

// What the program did before it had a reader of its own: nlohmann's parser with the repeated-key callback.
void BM_NlohmannWithTheRepeatedKeyCheck(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& text : ShippedTexts()) {
            std::string error;
            auto document = engine::ParseJsonTextByNlohmann(text, engine::ContentLimits{}, error);
            benchmark::DoNotOptimize(document);
        }
    state.SetBytesProcessed(state.iterations() * ShippedBytes());
}
BENCHMARK(BM_NlohmannWithTheRepeatedKeyCheck);

// Every check of a start on the shipped content: each file read and parsed once, the gameplay's content,
// sounds, texts, popups, reminders and configuration converted and checked.
void BM_ContentChecksOfAStart(benchmark::State& state) {
    engine::Log::Capture quiet;
    for (auto _ : state) {
        engine::ContentLoader loader(RINGSHOT_SOURCE_DIR "/content");
        if (!app::RunContentChecks(loader)) state.SkipWithError("the shipped content has problems");
    }
}
BENCHMARK(BM_ContentChecksOfAStart);

}  // namespace
