#pragma once

#include "services/Browser.h"
#include "services/Clock.h"
#include "services/MessageBoxes.h"
#include "services/RandomSource.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <deque>

// Test forms of the seams: a settable clock, a scripted random sequence, message boxes with
// scripted answers that record what they were shown, and a browser that records addresses.

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 13), QTime(12, 0, 0)))
        : m_now(std::move(start))
    {}
    QDateTime now() const override
    {
        const QDateTime read = m_now;
        m_now = m_now.addMSecs(m_stepPerRead);
        return read;
    }
    void set(const QDateTime& now) { m_now = now; }
    // Time that passes between two looks at the clock, as it does on a real one.
    void stepEachRead(int msecs) { m_stepPerRead = msecs; }
    void set(QDate date, QTime time) { m_now = QDateTime(date, time); }
    void advanceSeconds(int seconds) { m_now = m_now.addSecs(seconds); }
    void advanceDays(int days) { m_now = m_now.addDays(days); }

private:
    mutable QDateTime m_now;
    int m_stepPerRead = 0;
};

// Returns the scripted numbers in turn, then repeats the last one.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<float> numbers = {0.0f})
        : m_numbers(std::move(numbers))
    {}
    float next() override
    {
        const float value = m_numbers.front();
        if (m_numbers.size() > 1)
            m_numbers.pop_front();
        ++m_draws;
        return value;
    }
    void reseed() override { ++m_reseeds; }
    void script(std::deque<float> numbers) { m_numbers = std::move(numbers); }
    int draws() const { return m_draws; }
    int reseeds() const { return m_reseeds; }

private:
    std::deque<float> m_numbers;
    int m_draws = 0;
    int m_reseeds = 0;
};

struct ShownMessage {
    QString text;
    MessageStyle style;
    QString title;
};

class ScriptedMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(const QString& text, MessageStyle style, const QString& title) override
    {
        shown.append({text, style, title});
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return defaultAnswer;
    }
    QStringList texts() const
    {
        QStringList result;
        for (const ShownMessage& message : shown)
            result << message.text;
        return result;
    }

    QList<ShownMessage> shown;
    std::deque<MessageAnswer> answers;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

class RecordingBrowser : public Browser {
public:
    void open(const QUrl& address) override { opened.append(address); }
    QStringList addresses() const
    {
        QStringList result;
        for (const QUrl& url : opened)
            result << url.toString(QUrl::FullyEncoded);
        return result;
    }
    QList<QUrl> opened;
};
