/*
 * Production forms of the clock, the random source and the message boxes: the clock gives current
 * local time, the random source is a Mersenne Twister seeded from that clock, and the boxes are
 * modal Qt message boxes.
 */
#include "app/ProductionServices.h"

#include "services/ProgramInfo.h"

#include <QMessageBox>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

ClockSeededRandom::ClockSeededRandom(const Clock& clock)
    : m_clock(clock)
{
    reseed();
}

float ClockSeededRandom::next()
{
    // The top 24 of 32 bits are scaled by 2^-24, which gives multiples of 1/16777216 from 0 up to
    // 1 - 2^-24.
    return float(m_engine() >> 8) * (1.0f / 16777216.0f);
}

void ClockSeededRandom::reseed()
{
    // The millisecond count is cut to 32 bits, so two reseeds in the same millisecond give the
    // same sequence.
    m_engine.seed(std::mt19937::result_type(m_clock.now().toMSecsSinceEpoch()));
}

MessageAnswer QtMessageBoxes::show(const QString& text, MessageStyle style, const QString& title)
{
    QMessageBox box;
    box.setWindowTitle(title.isEmpty() ? ProgramInfo::Title : title);
    box.setText(text);
    switch (style) {
    case MessageStyle::Ok:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageStyle::OkStop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageStyle::YesNoExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageStyle::OkInformation:
    case MessageStyle::YesNoInformation:
        box.setIcon(QMessageBox::Information);
        break;
    }
    const bool yesNo =
        style == MessageStyle::YesNoExclamation || style == MessageStyle::YesNoInformation;
    box.setStandardButtons(yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    const int pressed = box.exec();
    // A box with only Ok reports Ok, whatever closed it.
    if (!yesNo)
        return MessageAnswer::Ok;
    // Any result other than Yes counts as No.
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}
