/*
 * Loads the lobby settings from JSON, falling back to the complete set of defaults when no record
 * is obtained.
 */
#include "services/net/NetworkSettings.h"

#include "engine/io/JsonResource.h"
#include "engine/text/JsonRecord.h"

namespace services {

JSON_FIELDS(NetworkSettings, matchMakerAddress, bindAddress, maxPlayers, connectTimeoutSeconds,
            requestTimeoutSeconds)

NetworkSettings NetworkSettings::Load() {
    NetworkSettings settings =
        engine::LoadJsonResource<NetworkSettings>(FILE_NAME, "NetworkSettings").value_or(NetworkSettings{});
    // A count of 0 or -3 becomes 1, which leaves room for the host's own player.
    if (settings.maxPlayers < 1) settings.maxPlayers = 1;
    return settings;
}

}  // namespace services
