/*
 * Keeps the GOSTOP_ACTOR_TEMPLATE setting as one string, built on first call.
 */
#include "actors/registry/ActorTemplate.h"

namespace Zendra {

const std::string& ActorTemplatePath() {
    static const std::string path = GOSTOP_ACTOR_TEMPLATE;
    return path;
}

}  // namespace Zendra
