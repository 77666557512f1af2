/*
 * Turns JSON asset files into shared C++ objects, pulling in the files they refer to by recursion.
 * The public methods ask Impl::Load for a name; Load maps it to a file, looks in `entries`, and
 * otherwise reads, parses and types the file and runs that type's reader, which calls back into
 * Load for references. The `entries` map is the shared state: cache, record of failed files and,
 * through the `loading` flag, the check for cycles. LoadUnreferenced belongs after the root load,
 * because it takes whatever `entries` holds at that moment as the files in use.
 */
#include "data/asset_loader.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "data/army_data.h"
#include "data/asset_reader.h"
#include "data/asset_source.h"
#include "data/game_data.h"
#include "data/json_document.h"
#include "data/level_data.h"
#include "data/object_pooler_data.h"

struct AssetLoader::Impl final : AssetRefs {
    // An entry also stays for a file that was found but could not be read, parsed or typed. Its
    // null `type` marks it as failed, so the file is not read again and its errors are not
    // repeated.
    struct Entry {
        AssetInfo info;
        const AssetType* type = nullptr;  // null until the file says a type we know
        AnyAsset asset;
        // True only while the type's reader runs, when `asset` is still empty. A reference that
        // meets it set has come round in a circle.
        bool loading = false;
        std::string text;  // kept with its document for the tools' rewrites
        json document;
    };

    // Held by reference, as the report is by pointer: both must outlive the loader.
    const AssetSource& source;
    DataReport* report;  // where diagnostics go; set aside while unreferenced files load
    // A std::map, because Load keeps a reference to its entry while nested loads insert others,
    // and `byAddress` points into the entries. Inserting into a map moves no existing element.
    std::map<std::string, Entry> entries;  // by file
    // Identities only, to find an asset's info; the entries own the infos for the loader's life.
    std::map<const void*, const AssetInfo*> byAddress;
    std::set<std::string> outside;  // files that are links out of the folder, reported already

    Impl(const AssetSource& s, DataReport& r) : source(s), report(&r) {}

    AnyAsset Load(std::string_view name, const Expect& expect, FileReader* referrer,
                  const std::string& ptr) override {
        std::string file;
        std::string nameError;
        const std::string quoted = QuoteText(name);
        if (!AssetFileForName(name, file, nameError)) {
            ReportReference(referrer, ptr, quoted + ": " + nameError);
            return {};
        }
        // Noted before the outcome is known, so a reference to a missing file counts too. The name
        // is rebuilt from the file, so "levels/Level01" and "levels/Level01.json" are noted alike.
        if (referrer) referrer->NoteReference(AssetNameForFile(file));
        auto found = entries.find(file);
        if (found != entries.end()) return Accept(found->second, expect, referrer, ptr, quoted);

        Entry& entry = entries[file];
        entry.info.name = AssetNameForFile(file);
        entry.info.file = source.DisplayPath(file);
        const AssetSource::ReadResult read = source.Read(file);
        if (read.status == AssetSource::Status::Missing) {
            std::string detail = read.detail.empty() ? "" : " (" + read.detail + ")";
            std::string message = referrer ? quoted + " names no asset: there is no file " + file +
                                                 " in the asset folder" + detail
                                           : "missing" + detail;
            // Without an entry, a later reference to the same missing file comes through here
            // again and gets its own error at its own place.
            entries.erase(file);
            ReportReference(referrer, ptr, std::move(message));
            if (!referrer) ReportMissingTop(file, name);
            return {};
        }
        if (read.status == AssetSource::Status::Outside) {
            entries.erase(file);
            // The entry is dropped, so further references report the link again, while LoadFiles
            // uses this set to avoid a second report for the file itself.
            outside.insert(file);
            const std::string message = quoted + " leads out of the asset folder (" + read.detail +
                                        "): assets must stay inside it";
            if (referrer) {
                ReportReference(referrer, ptr, message);
            } else {
                report->Error(source.DisplayPath(file), "", message);
            }
            return {};
        }
        FileReader f(*report, entry.info);
        // From here on a failure leaves the entry in place with a null `type`; Accept then answers
        // later references with an empty asset and no further message.
        if (read.status != AssetSource::Status::Ok) {
            f.Error("", "cannot be read: " + read.detail);
            return {};
        }
        json& doc = entry.document;
        if (!ParseDocument(f, read.text, kMaxDepth, doc)) return {};
        if (!doc.is_object()) {
            f.Error("", "expected an asset (an object with a \"type\"), found " + Describe(doc));
            return {};
        }
        const auto typeIt = doc.find("type");
        if (typeIt == doc.end()) {
            f.Error("/type",
                    "required field is missing: every asset file says its type, e.g. "
                    "\"type\": \"LevelData\"");
            return {};
        }
        const AssetType* type =
            typeIt->is_string() ? FindAssetType(typeIt->get_ref<const std::string&>()) : nullptr;
        if (!type) {
            std::string all;
            for (const AssetType& t : AssetTypes()) {
                all += (all.empty() ? "" : ", ") + std::string(t.name);
            }
            f.Error("/type", "expected one of " + all + ", found " + Describe(*typeIt));
            return {};
        }
        entry.text = read.text;
        // Type and loading flag must be set before the reader runs. If A refers to B and B back to
        // A, the nested Load finds A's entry, and Accept needs both to report the circle at B's
        // reference. B gets an empty reference there and A still finishes loading.
        entry.type = type;
        entry.info.type = std::string(type->name);
        entry.loading = true;
        entry.asset = Read(f, *type, doc);
        entry.loading = false;
        // An empty asset has no address and is not registered, so a null pointer never becomes a
        // key.
        if (const void* address = entry.asset.Address()) byAddress[address] = &entry.info;
        return Accept(entry, expect, referrer, ptr, quoted);
    }

    AnyAsset Read(FileReader& f, const AssetType& type, const json& doc) {
        Fields o(f, doc, "", Expect::One(type.name).description);
        return ReadAssetFields(o, type, *this);
    }

    // Decides what a reference gets from an entry that exists. The type is compared before the
    // loading flag, so a circular reference of the wrong type is reported as a type mismatch.
    AnyAsset Accept(const Entry& entry, const Expect& expect, FileReader* referrer,
                    const std::string& ptr, const std::string& quoted) {
        if (!entry.type) return {};  // the file's own errors are reported already
        if (!expect.Accepts(entry.type->name)) {
            ReportReference(referrer, ptr,
                            quoted + " is " + Expect::One(entry.type->name).description +
                                ", expected " + expect.description);
            return {};
        }
        if (entry.loading) {
            ReportReference(referrer, ptr, quoted + " refers back to itself");
            return {};
        }
        return entry.asset;
    }

    // With no referrer nothing is recorded: there is no place in a file to point at, and callers
    // that load directly report what they need themselves.
    void ReportReference(FileReader* referrer, const std::string& ptr, std::string message) {
        if (referrer) referrer->Error(ptr, std::move(message));
    }

    void ReportMissingTop(const std::string& file, std::string_view name) {
        std::string message = "missing";
        if (name == kRootName) {
            message += ": every asset folder has a GameData.json, the root of the designers' data";
        }
        report->Error(source.DisplayPath(file), "", std::move(message));
    }

    // Looks up without loading. The entry found may be a failed one, so callers that need its
    // content must check `type`.
    const Entry* Find(std::string_view name) const {
        std::string file, error;
        if (!AssetFileForName(name, file, error)) return nullptr;
        const auto it = entries.find(file);
        return it == entries.end() ? nullptr : &it->second;
    }

    // Loads every .json file not in `skip` and not loaded yet.
    void LoadFiles(const std::vector<std::string>& files, const std::set<std::string>& skip) {
        for (const std::string& file : files) {
            // Checked anew for each file, since loading one file also adds entries for those it
            // refers to, and these may come later in the list.
            if (skip.count(file) || outside.count(file) || entries.count(file)) continue;
            const std::string name = AssetNameForFile(file);
            std::string checked, error;
            // The name must lead back to the same file. "a.json.json" has the asset name "a.json",
            // which maps to the file "a.json", so loading by that name would read a different
            // file.
            if (!AssetFileForName(name, checked, error) || checked != file) {
                report->Warning(source.DisplayPath(file), "",
                                "cannot be used as an asset: " + error);
                continue;
            }
            Load(name, Expect::Any(), nullptr, "");
        }
    }
};

namespace {

std::string Count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// "; its faults count once something does: 2 errors and 1 warning, the first at /x: ...", or
// nothing for a file without faults.
std::string FaultsOf(const std::vector<const DataDiagnostic*>& faults) {
    if (faults.empty()) return {};
    std::size_t errors = 0;
    const DataDiagnostic* first = nullptr;
    for (const DataDiagnostic* d : faults) {
        // Only errors compete for `first`; with a warning, then an error at /x, then another
        // error, the text says 2 errors and 1 warning, the first at /x.
        if (d->severity != DataSeverity::Error) continue;
        if (!first) first = d;
        ++errors;
    }
    // Reached with warnings only, where the earliest of them stands in. The list is not empty
    // here, so front() is valid.
    if (!first) first = faults.front();
    return "; its faults count once something does: " + Count(errors, "error") + " and " +
           Count(faults.size() - errors, "warning") + ", the first at " +
           (first->pointer.empty() ? std::string("/") : first->pointer) + ": " + first->message;
}

}  // namespace

AssetLoader::AssetLoader(const AssetSource& source, DataReport& report)
    : impl_(std::make_unique<Impl>(source, report)) {}

AssetLoader::~AssetLoader() = default;

std::shared_ptr<GameData> AssetLoader::LoadGameData() {
    AnyAsset asset = impl_->Load(kRootName, Expect::One("GameData"), nullptr, "");
    if (auto data = asset.As<GameData>()) return data;
    // Say why when the file itself was fine but of another type.
    const Impl::Entry* root = impl_->Find(kRootName);
    // A root that failed to load has a null `type` and its errors are reported already. The
    // mismatch needs a message here because Accept had no referrer to report it to.
    if (root && root->type && root->type->name != "GameData") {
        impl_->report->Error(root->info.file, "/type",
                             "the root asset must be a GameData, found " + root->info.type);
    }
    return nullptr;
}

std::shared_ptr<LevelData> AssetLoader::LoadLevelData(std::string_view name) {
    // Any type is accepted, and As then gives null for one that is not a LevelData. Such a
    // mismatch leaves no diagnostic; the caller sees just the null.
    return impl_->Load(name, Expect::Any(), nullptr, "").As<LevelData>();
}

std::shared_ptr<ArmyData> AssetLoader::LoadArmyData(std::string_view name) {
    return impl_->Load(name, Expect::Any(), nullptr, "").As<ArmyData>();
}

std::shared_ptr<ObjectPoolerData> AssetLoader::LoadObjectPooler(std::string_view name) {
    return impl_->Load(name, Expect::Any(), nullptr, "").As<ObjectPoolerData>();
}

void AssetLoader::LoadAll() {
    impl_->LoadFiles(impl_->source.JsonFiles(), {});
}

void AssetLoader::LoadUnreferenced() {
    std::set<std::string> reached;
    // Copied before anything more is loaded, because the loads below add to `entries` and would
    // otherwise make the unused files look used.
    for (const auto& [file, entry] : impl_->entries) reached.insert(file);
    const std::vector<std::string> files = impl_->source.JsonFiles();
    if (reached.empty()) {  // nothing loaded before: no "refers to" to speak of
        impl_->LoadFiles(files, {});
        return;
    }
    DataReport aside;
    DataReport* const report = impl_->report;
    // Load takes its report from this pointer, so faults of the unused files collect in `aside`
    // and not as errors in the caller's report. It must be set back before the warnings below are
    // written.
    impl_->report = &aside;
    impl_->LoadFiles(files, reached);
    impl_->report = report;

    // The pointers lead into `aside`, which gets no new entries from here on; the warnings below
    // go to the caller's report.
    std::map<std::string, std::vector<const DataDiagnostic*>> faults;  // by display path
    for (const DataDiagnostic& d : aside.Entries()) faults[d.file].push_back(&d);
    for (const std::string& file : files) {
        if (reached.count(file)) continue;
        const auto it = impl_->entries.find(file);
        // No entry means the name was unusable, the file was gone or it links outside; any
        // diagnostic for it is left for the last loop.
        if (it == impl_->entries.end()) continue;
        const auto own = faults.find(it->second.info.file);
        report->Warning(it->second.info.file, "",
                        "nothing refers to this asset, so the game never uses it" +
                            (own == faults.end() ? std::string() : FaultsOf(own->second)));
        // Taken out once summed up, so that the last loop does not repeat these faults one by one.
        if (own != faults.end()) faults.erase(own);
    }
    // What is left belongs to no asset (a link out of the folder, say): unused all the same.
    for (const auto& [file, list] : faults) {
        // Errors are passed on as warnings too, so an unused file adds no error to the caller's
        // report.
        for (const DataDiagnostic* d : list) report->Warning(d->file, d->pointer, d->message);
    }
}

const AssetInfo* AssetLoader::InfoByName(std::string_view name) const {
    const Impl::Entry* entry = impl_->Find(name);
    return entry ? &entry->info : nullptr;
}

const std::string* AssetLoader::Text(std::string_view name) const {
    const Impl::Entry* entry = impl_->Find(name);
    // The text is stored only once the type is known, so a null `type` means there is none to hand
    // out. InfoByName has no such test and answers for failed files as well.
    return entry && entry->type ? &entry->text : nullptr;
}

const nlohmann::ordered_json* AssetLoader::Document(std::string_view name) const {
    const Impl::Entry* entry = impl_->Find(name);
    return entry && entry->type ? &entry->document : nullptr;
}

const AssetInfo* AssetLoader::Info(const void* asset) const {
    // The address is only compared, never followed, so any pointer may be asked about.
    const auto it = impl_->byAddress.find(asset);
    return it == impl_->byAddress.end() ? nullptr : it->second;
}
