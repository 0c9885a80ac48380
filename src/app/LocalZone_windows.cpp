#include "app/LocalZone.h"

#include "settings/FileChangeWatch.h"

// Windows reads the zone from the system, not from a file, at no cost per reading.
LocalZone::LocalZone(const QString& zoneFile)
    : m_zoneFile(zoneFile)
{}

LocalZone::~LocalZone() = default;

void LocalZone::refreshIfChanged() {}
