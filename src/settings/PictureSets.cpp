/*
 * Returns the first picture set whose key is exactly "True", in table order.
 */
#include "settings/PictureSets.h"

#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"

namespace PictureSets {

std::optional<RuneSet> chosen(const SettingsStore& store)
{
    for (const PictureSet& set : Table) {
        if (StoredValues::isExactlyTrue(store.ReadSetting(set.key)))
            return set.set;
    }
    return std::nullopt;
}

} // namespace PictureSets
