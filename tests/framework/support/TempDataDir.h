#pragma once

#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ringshot_test {

/// A fresh temporary directory made the game's data directory for the life of the object.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ringshot-fw-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        m_Path = made;
        engine::DataDirectory::Set(m_Path);
    }
    ~TempDataDir() {
        engine::FileWriter::Main().Drain();
        engine::DataDirectory::Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& Path() const { return m_Path; }
    /// A file of the directory, once everything the writer was handed is on disk.
    std::string File(const std::string& name) const {
        engine::FileWriter::Main().Drain();
        return m_Path + "/" + name;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

    /// Whether any temporary file of a write is left in the directory.
    bool HasTemporaries() const {
        File("");
        for (const auto& entry : std::filesystem::directory_iterator(m_Path))
            if (entry.path().filename().string().find(".tmp") != std::string::npos) return true;
        return false;
    }

    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::string m_Path;
};

}  // namespace ringshot_test
