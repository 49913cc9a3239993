#pragma once
// Both programs in the player's language, the Qt way. Every text a player
// reads is written in Japanese in the code, inside tr(); the translations
// into other languages are Qt Linguist files, translations/<program>_<code>.ts,
// which the build turns into .qm files inside the program (see
// cmake/translations.cmake). This object installs the program's translator
// and Qt's own (the buttons of Qt's dialogs, the menus of text fields) for the
// chosen language, and switches them while the program runs: Qt then sends
// every widget a QEvent::LanguageChange, on which a window sets its texts
// again.
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QTranslator>

#include "pelo/language.h"

class QMenu;
class QMenuBar;

namespace pelo::qtkit {

using cmdline::Language;

class LanguageChoice : public QObject {
    Q_OBJECT
public:
    // `catalogue` names the program's translations (its .ts files' prefix);
    // `file` is where the choice is remembered (none: it is not), and
    // `program` names the program in the one-line messages on stderr.
    LanguageChoice(QString catalogue, std::optional<std::string> file, QString program, QObject* parent = nullptr);

    // At start: the language given on the command line, which is then
    // remembered, or else the remembered one.
    void Start(std::optional<Language> chosen);

    Language Current() const { return current_; }

    // Speaks `language` from now on and remembers it.
    void Choose(Language language);

    // The menu 「言語 / Language」 at the end of `bar`: 日本語 and English, each
    // named in its own language so that a player who reads neither the other
    // nor the current one still finds theirs. Choosing one switches at once.
    QMenu* AddMenu(QMenuBar* bar);

signals:
    void Changed(pelo::cmdline::Language language);

private:
    void Install(Language language);
    void Remember(Language language) const;
    void Say(const std::string& line) const;

    QString catalogue_;
    std::optional<std::string> file_;
    QString program_;
    Language current_ = cmdline::kDefaultLanguage;
    QTranslator own_;
    QTranslator qt_;
};

}  // namespace pelo::qtkit
