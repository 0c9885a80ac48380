/*
 * Lays out a review image with a title column, one row per picture set and a strip of icons along
 * the bottom. Each picture is labelled with its 1-based number and rune name, and each icon with
 * its width. Every cell is sized to the largest picture in any row, and the grid is as wide as the
 * longest row, so pictures of mixed sizes line up.
 */
#include "ContactSheet.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

// Two rows of five 100×120 pictures, with icons 16 and 32 wide and 32 high, give a width of max(60
// + 5·106, 60 + 22 + 38) + 6 = 596 and a height of 2·(120 + 18 + 6) + (32 + 18) + 12 = 350.
QImage ContactSheet::compose(const std::vector<Row>& rows, const std::vector<QString>& runeNames,
                             const std::vector<QImage>& icons)
{
    constexpr int Gap = 6;
    constexpr int TitleWidth = 60;
    constexpr int LabelHeight = 18;
    int cellWidth = 0;
    int cellHeight = 0;
    std::size_t columns = 0;
    for (const Row& row : rows) {
        columns = std::max(columns, row.pictures.size());
        for (const QImage& picture : row.pictures) {
            cellWidth = std::max(cellWidth, picture.width());
            cellHeight = std::max(cellHeight, picture.height());
        }
    }
    int iconStripHeight = 0;
    int iconStripWidth = TitleWidth;
    for (const QImage& icon : icons) {
        iconStripHeight = std::max(iconStripHeight, icon.height() + LabelHeight);
        iconStripWidth += icon.width() + Gap;
    }
    const int rowHeight = cellHeight + LabelHeight + Gap;
    const int width = std::max(TitleWidth + int(columns) * (cellWidth + Gap), iconStripWidth) + Gap;
    const int height = int(rows.size()) * rowHeight + iconStripHeight + 2 * Gap;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 236));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);

    int y = Gap;
    for (const Row& row : rows) {
        painter.drawText(QRect(0, y, TitleWidth, cellHeight), Qt::AlignCenter, row.title);
        for (std::size_t i = 0; i < row.pictures.size(); ++i) {
            const int x = TitleWidth + int(i) * (cellWidth + Gap);
            painter.drawImage(x, y, row.pictures[i]);
            // A picture past the end of runeNames is labelled with its number alone.
            const QString label = i < runeNames.size()
                                      ? QStringLiteral("%1 %2").arg(i + 1).arg(runeNames[i])
                                      : QString::number(i + 1);
            painter.drawText(QRect(x, y + cellHeight, cellWidth, LabelHeight), Qt::AlignCenter,
                             label);
        }
        y += rowHeight;
    }
    painter.drawText(QRect(0, y, TitleWidth, iconStripHeight), Qt::AlignCenter,
                     QStringLiteral("Icon"));
    int x = TitleWidth;
    for (const QImage& icon : icons) {
        // Icons share one bottom edge just above their labels, whatever their heights.
        painter.drawImage(x, y + iconStripHeight - LabelHeight - icon.height(), icon);
        painter.drawText(QRect(x, y + iconStripHeight - LabelHeight, icon.width(), LabelHeight),
                         Qt::AlignCenter, QString::number(icon.width()));
        x += icon.width() + Gap;
    }
    return sheet;
}
