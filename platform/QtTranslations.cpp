// Qt's Japanese translation, loaded from the folder Qt's own installation names, with the few texts of
// this Qt version that the installed catalogue does not hold yet.
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {
namespace {

// Texts of this Qt version that the installed catalogue lacks: the file dialog's type column names
// folders, drives and links under a context newer than the catalogue's (the file types themselves come
// from the system's MIME descriptions), and the print dialog gained page ranges, duplex and the
// properties' advanced page.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        static const struct {
            const char* context;
            const char* source;
            const char16_t* text;
        } texts[] = {
            {"QAbstractFileIconProvider", "Folder", u"フォルダー"},
            {"QAbstractFileIconProvider", "Drive", u"ドライブ"},
            {"QAbstractFileIconProvider", "Shortcut", u"ショートカット"},
            {"QAbstractFileIconProvider", "Unknown", u"不明"},
            {"QPrintSettingsOutput", "Pages", u"ページ指定"},
            {"QPrintSettingsOutput",
             "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
             "hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
             u"ページまたは範囲をカンマで区切って指定します。範囲は二つの番号をハイフンでつなぎます。"
             u"例: 3,5-7,9 は 3、5、6、7、9 ページを印刷します。"},
            {"QPrintSettingsOutput", "Double Sided Printing", u"両面印刷"},
            {"QPrintSettingsOutput", "Off", u"オフ"},
            {"QPrintSettingsOutput", "Long side binding", u"長辺とじ"},
            {"QPrintSettingsOutput", "Short side binding", u"短辺とじ"},
            {"QPrintPropertiesWidget", "Advanced", u"詳細設定"},
            {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
             u"一部のオプションが競合しています。修正してください。"},
        };
        for (const auto& t : texts)
            if (qstrcmp(context, t.context) == 0 && qstrcmp(source, t.source) == 0)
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
