// The Corvane application object, and the embedding API a host uses to run Corvane in its
// own process: Start registers it in the running-object table as "Corvane.Application.5";
// OpenMemory / CreateMemory / CloseMemory manage the one open memory; Quit closes it and
// revokes the registration, after which every object a client still holds fails with
// 0x800706BA "The RPC server is unavailable".
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Object.h"
#include "automation/TypeInfo.h"
#include "corvane/CorvaneObjects.h"
#include "corvane/MtLookup.h"
#include "corvane/ServerState.h"

namespace corvane {

class CorvaneApplication : public automation::Object {
public:
    static const automation::TypeInfo& TypeOf();

    // Creates the application with the settings read now and publishes it in the
    // running-object table.
    static automation::Ref<CorvaneApplication> Start();
    ~CorvaneApplication() override;

    // ---- embedding API (also members beyond the published table) ----
    // Opens a memory file, closing the one that is open. CannotOpenMemory with the reason
    // when the file is missing, not a memory, or newer than this Corvane.
    void OpenMemory(const std::string& path);
    void CreateMemory(const std::string& path, const std::string& sourceLanguage, const std::string& targetLanguage);
    // The open memory's one notice for the user (Memory::OpenNotice: it can only be searched,
    // and why); empty when there is nothing to say.
    const std::string& MemoryNotice() const { return memoryNotice_; }
    void CloseMemory();
    void Quit();
    bool IsRunning() const { return server_->running; }
    // Receives concordance results when a client asks for a concordance search.
    void SetConcordanceViewer(std::function<void(const ConcordanceResults&)> viewer);
    const ConcordanceResults& LastConcordance() const { return server_->concordance; }
    // Told when a client searched, moved through the matches or terms, or stored.
    void SetSessionWatcher(std::function<void()> watcher) { server_->sessionChanged = std::move(watcher); }
    const CorvaneSettings& settings() const { return server_->settings; }
    // The machine translation of the segment being looked up (MtLookup.h), made from the
    // [MachineTranslation] settings on first use; the memory window shows its Suggestion()
    // under the matches.
    MtLookup& MachineTranslation();
    // Machine translation through this provider from now on (nullptr: off), in place of the
    // settings' one.
    void UseMachineTranslation(std::unique_ptr<MtProvider> provider);

    // ---- the published members ----
    // Nothing when no memory is open.
    automation::Ref<CorvaneMemory> TranslationMemory() const;
    void SetDetached(bool detached);
    bool Detached() const;
    bool CopySourceOnNoMatch() const;
    void SetCopySourceOnNoMatch(bool value);
    void Disconnect();
    // Accepts only the configured client code; ClientRefused otherwise.
    void RegisterClient(int32_t clientCode);

    int32_t MinimumMatchValue() const;
    void SetMinimumMatchValue(int32_t value);
    int32_t MaximumMatches() const;
    void SetMaximumMatches(int32_t value);
    int32_t ClientCount() const;
    int32_t ConcordanceCount() const;
    std::string ConcordanceSource(int32_t index) const;  // 1-based
    std::string ConcordanceTarget(int32_t index) const;

private:
    CorvaneApplication();
    void Publish();
    void OpenSession(std::unique_ptr<Memory> memory);
    const ConcordanceHit& ConcordanceAt(int32_t index) const;
    void FinalRelease() override;

    std::shared_ptr<ServerState> server_;
    std::shared_ptr<MemorySession> session_;
    automation::Ref<CorvaneMemory> memory_;
    uint32_t registration_ = 0;
    std::string memoryNotice_;
    std::shared_ptr<MtLookup> machineTranslation_;
};

}  // namespace corvane
