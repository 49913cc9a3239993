/*
 * Keeps the current language, stores it in a file if there is one, and swaps the application's
 * translators to match. Start() settles the first language and loads it without emitting Changed;
 * later switches go through Choose(), which saves, installs and then signals. The menu calls
 * Choose() and takes its check marks from Changed. Failures to read or save are reported on stderr
 * and do not stop the switch.
 */
#include "qtkit/language.h"

#include <cstdio>

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>

namespace pelo::qtkit {

LanguageChoice::LanguageChoice(QString catalogue, std::optional<std::string> file, QString program, QObject* parent)
    : QObject(parent), catalogue_(std::move(catalogue)), file_(std::move(file)), program_(std::move(program)) {}

void LanguageChoice::Start(std::optional<Language> chosen) {
    Language language = cmdline::kDefaultLanguage;
    if (chosen) {
        language = *chosen;
        Remember(language);
    } else if (file_) {
        std::string problem;
        // A problem is only reported; the language returned is used all the same.
        language = cmdline::ReadLanguage(*file_, problem);
        if (!problem.empty()) Say(problem);
    }
    current_ = language;
    Install(language);
}

void LanguageChoice::Choose(Language language) {
    // Picking the language already in use neither writes the file nor reloads a translator.
    if (language == current_) return;
    Remember(language);
    current_ = language;
    Install(language);
    emit Changed(language);
}

void LanguageChoice::Remember(Language language) const {
    if (file_ && !cmdline::SaveLanguage(*file_, language)) Say("cannot remember the language in " + *file_);
}

void LanguageChoice::Install(Language language) {
    // Both translators are reused, so they are taken out before loading. One whose file does not
    // load stays out, and no texts of the previous language linger.
    QCoreApplication::removeTranslator(&own_);
    QCoreApplication::removeTranslator(&qt_);
    const QString code = QString::fromLatin1(cmdline::LanguageCode(language));
    // The program's own texts are Japanese in its code: a language without
    // a translation of its own speaks them as they are.
    if (own_.load(QStringLiteral(":/i18n/%1_%2.qm").arg(catalogue_, code))) QCoreApplication::installTranslator(&own_);
    if (qt_.load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
}

QMenu* LanguageChoice::AddMenu(QMenuBar* bar) {
    QMenu* menu = bar->addMenu(QStringLiteral("言語 / &Language"));
    menu->setObjectName(QStringLiteral("language_menu"));
    // The group is exclusive by default, so checking one item unchecks the other.
    auto* group = new QActionGroup(menu);
    const std::pair<Language, QString> items[] = {{Language::Japanese, QStringLiteral("日本語(&J)")},
                                                  {Language::English, QStringLiteral("&English")}};
    for (const auto& [language, caption] : items) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QStringLiteral("language_") + QLatin1String(cmdline::LanguageCode(language)));
        item->setCheckable(true);
        item->setChecked(language == current_);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, language = language] { Choose(language); });
        // Keeps the check mark right when Choose() is called from outside the menu too. With the
        // item as context, the connection ends when the item is destroyed.
        connect(this, &LanguageChoice::Changed, item,
                [item, language = language](Language now) { item->setChecked(now == language); });
    }
    return menu;
}

void LanguageChoice::Say(const std::string& line) const {
    std::fprintf(stderr, "%s: %s\n", program_.toLocal8Bit().constData(), line.c_str());
}

}  // namespace pelo::qtkit
