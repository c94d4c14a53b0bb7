#pragma once

#include <QString>

#include <array>
#include <memory>

// The texts the program composes, each with its built-in English text and the translation a language file
// gave it. Translation is in force while entry 1 has a translated text.
class MessageTable final
{
public:
    static constexpr int Count = 330;

    /// `logPath` is the file that collects texts with no translation ("Missing Translations.log").
    explicit MessageTable(QString logPath = QString());

    /// The built-in text of entry 1 to 300; empty for any other number.
    static QString DefaultText(int number);

    /// Some entry's built-in text is `text`.
    static bool HasEntry(const QString &text);

    QString Translation(int number) const;

    /// Only language files call this; numbers outside 1 to 300 are ignored.
    void SetTranslation(int number, const QString &text);

    bool TranslationInForce() const { return !m_translations[0].isEmpty(); }

    /// The translation of a built-in text, passed as the English text itself. While translation is in force,
    /// a text that no entry translates comes back unchanged and is appended to the log once: a text the log
    /// already holds, from this run or an earlier one, is not written again. The log's folder is made when
    /// missing; failures are ignored. Safe from any thread.
    QString LookupMessage(const QString &text) const;

private:
    struct MissingLog;

    void LogMissing(const QString &text) const;

    QString m_logPath;
    std::array<QString, Count> m_translations;
    std::shared_ptr<MissingLog> m_missing; // shared by copies, which write to the same log
};
