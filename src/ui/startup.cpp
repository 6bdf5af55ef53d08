/*
 * Prepares the program before its window: Russian texts for Qt, the registration of the file type
 * and the loading of the catalogue. Loading turns its exceptions into one call of the reporter and
 * a null result, so the caller has only the pointer to test.
 */
#include "ui/startup.h"

#include "core/io/fileassociation.h"
#include "core/io/profile/cataloguereader.h"
#include "core/model/catalogue.h"
#include "core/rlgerror.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace Rlg {

QString Startup::applicationTitle()
{
    return QStringLiteral("Конфигуратор контроллеров РЛГ");
}

// An empty reporter is replaced by showError(), so m_reporter can be called without a test.
Startup::Startup(ProgramFolder folder, ErrorReporter reporter)
    : m_folder(std::move(folder))
    , m_reporter(reporter ? std::move(reporter) : [](const QString &message) { showError(message); })
{}

bool Startup::installTranslations(QCoreApplication &application)
{
    // Set before the translation is looked for, so the locale is Russian even when false is
    // returned.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The application owns the translator, which must outlive this call; one that failed to load
    // is deleted at once.
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString Startup::RegisterFileType() const
{
    return FileAssociation::forApplication().RegisterFileType();
}

std::unique_ptr<Catalogue> Startup::LoadCatalogue() const
{
    try {
        return CatalogueReader::readFile(
            m_folder.find(QString::fromLatin1(CatalogueReader::FileName)));
    } catch (const RlgError &error) {
        m_reporter(error.message());
    } catch (const std::bad_alloc &) {
        // Running out of memory while reading is reported as a badly formatted catalogue instead
        // of ending the program with an exception.
        m_reporter(
            CatalogueReader::badFormatMessage(QString::fromLatin1(CatalogueReader::FileName)));
    }
    return nullptr;
}

void Startup::showError(const QString &message, QWidget *parent)
{
    QMessageBox box(QMessageBox::Critical,
                    QStringLiteral("Ошибка"),
                    QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::Ok,
                    parent);
    box.exec();
}

} // namespace Rlg
