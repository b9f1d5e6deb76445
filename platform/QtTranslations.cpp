// Qt's Japanese translation, loaded from the folder Qt's own installation names, with the few texts of
// this Qt version that the installed catalogue does not hold yet.
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {
namespace {

// The file dialog's type column names folders, drives and links under a context newer than the
// catalogue's; the file types themselves come from the system's MIME descriptions.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct {
            const char* source;
            const char16_t* text;
        } texts[] = {{"Folder", u"フォルダー"}, {"Drive", u"ドライブ"}, {"Shortcut", u"ショートカット"},
                     {"Unknown", u"不明"}};
        for (const auto& t : texts)
            if (qstrcmp(source, t.source) == 0)
                return QString::fromUtf16(t.text);
        return {};
    }
};

}  // namespace

bool installQtTranslations()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    // Only the base modules: the other catalogues cover nothing the screens show.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // The translator installed last is asked first: the catalogue, then the texts it lacks.
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace platform
