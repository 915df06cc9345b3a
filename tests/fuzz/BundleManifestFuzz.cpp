// The bundle manifest's JSON: a manifest that reads writes back the same, and every look-up of its
// bundles answers.
#include "engine/content/BundleManifest.h"
#include "tests/fuzz/FuzzInput.h"

using engine::BundleManifest;

// The input is parsed, written out and parsed again, and the two written texts are compared, so
// the input itself need not match the output byte for byte. The look-ups then run by name, some on
// the first manifest and some on the reread one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::optional<BundleManifest> manifest =
        BundleManifest::FromJson(std::string(fuzz::Text(data, size)));
    if (!manifest) return 0;
    const std::string json = manifest->ToJson();
    const std::optional<BundleManifest> again = BundleManifest::FromJson(json);
    fuzz::Check(again && again->ToJson() == json, "the manifest writes back the same");
    fuzz::Check(again->GetAllAssetBundles() == manifest->GetAllAssetBundles(), "the same bundles");
    for (const BundleManifest::Bundle& bundle : manifest->bundles()) {
        // Addresses are compared, so two bundles under one name would fail here for one of them.
        fuzz::Check(manifest->Find(bundle.name) == &bundle, "every bundle is found by its name");
        fuzz::Check(again->GetAssetBundleHash(bundle.name) == bundle.hash, "the same hash");
        manifest->GetDirectDependencies(bundle.name);
        manifest->GetAllDependencies(bundle.name);
    }
    return 0;
}
