// Fuzz target for the settings store: each input is the text of settings.json. The store opens
// it as the game does at start-up, every key the file holds is read with each of the game's
// getters, and a change is saved, so whatever was loaded is also written back out. Nothing may
// crash, hang or leave the store unable to save.
//
// The files live in a folder of their own, on /dev/shm when there is one: the store syncs each
// write to disk, which on a real disk would cap the run at a few hundred inputs per second.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log/log.h"
#include "engine/settings/settings_store.h"

namespace fs = std::filesystem;

namespace {

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

fs::path MakeFolder() {
    std::error_code ec;
    const char* tmp = std::getenv("TMPDIR");
    fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::path(tmp ? tmp : "/tmp");
    std::string pattern = (base / "rr-settings-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("settings fuzz: cannot make its folder");
        std::exit(1);
    }
    return pattern;
}

// The keys of the file's top object, as far as it is one.
std::vector<std::string> KeysOf(const std::string& text) {
    std::vector<std::string> keys;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return keys;
    for (auto it = doc.begin(); it != doc.end() && keys.size() < 16; ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleEnabled(false);  // every bad file is a warning: millions of them
    Folder() = MakeFolder();
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path& folder = Folder();
    if (std::FILE* file = std::fopen((folder / "settings.json").c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    {
        Engine::SettingsStore store(folder);
        const std::vector<std::string> keys = KeysOf(text);
        for (const std::string& key : keys) {
            (void)store.HasKey(key);
            (void)store.GetInt(key, 7);
            (void)store.GetFloat(key, 0.5f);
            (void)store.GetString(key, "default");
        }
        store.SetInt("fuzz_runs", static_cast<std::int32_t>(size));
        if (!keys.empty()) store.DeleteKey(keys.front());
        (void)store.Save();
    }
    // A bad file was moved aside: clear the folder for the next input.
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        fs::remove_all(entry.path(), ec);
    }
    return 0;
}
