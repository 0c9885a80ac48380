#pragma once

#include <QImage>
#include <QString>

#include <vector>

// A page for a person to review the art at a glance: one row per picture set, the rune name under
// each picture, and the program icon at its sizes below.
namespace ContactSheet {
struct Row {
    QString title;
    std::vector<QImage> pictures; // in catalogue order
};

QImage compose(const std::vector<Row>& rows, const std::vector<QString>& runeNames,
               const std::vector<QImage>& icons);
} // namespace ContactSheet
