#pragma once

#include "kit/services/FeedbackOutbox.h"
#include "kit/services/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/routines/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace hog {

class WebRequest;
class ZephtideFeedbackPrompt;

// Files the player's feedback as a page in the studio's Notion database, with the
// application, version, device, system and the player's country, which it looks up once
// per run. A page that cannot be filed for a reason that may pass is kept on disk and
// filed at a later start; one whose earlier send may have arrived is looked up in the
// database by its id first, so that it is not filed twice.
class ZephtideFeedbackManager : public Singleton<ZephtideFeedbackManager> {
    HOG_COMPONENT(ZephtideFeedbackManager)
public:
    // The kit settings section that holds the Notion token, apart from the manager's
    // fields so that it is never shown with them.
    static constexpr const char* SecretsSection = "ZephtideFeedbackSecrets";
    static constexpr const char* KeptFileName = "feedback-outbox.json";

    // Opens the form; what the player sends is filed.
    void Show();
    // Files one page with this text.
    void Create(const std::string& feedback);
    // Forgets the pages kept for later, on disk too; for a reset of all saved state.
    static void EraseKeptFeedback();

    const std::optional<std::string>& Country() const { return country; }
    size_t KeptCount() const { return outbox ? outbox->Size() : 0; }

    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    std::string notionApiBaseAddress;
    std::string notionDatabaseId;
    std::string publicIpServiceAddress;
    std::string geolocationServiceAddress;
    float requestTimeoutSeconds = 20;

protected:
    void OnAwake() override;

private:
    Routine GetCountry();
    Routine SendKept();
    // A POST to the page service at that path, with the service's headers and the token.
    std::shared_ptr<WebRequest> SendToNotion(const std::string& path, std::string body) const;
    void SendWhenIdle();
    bool NotionConfigured() const;

    Handle<ZephtideFeedbackPrompt> prompt;
    std::optional<std::string> country;
    std::string notionToken;
    std::unique_ptr<FeedbackOutbox> outbox;
    RoutineHandle sending;
};

} // namespace hog
