/*
 * Checks how the program starts: loading the catalogue from a folder, reporting a failure, showing
 * the error box and switching Qt to Russian. Loading is tested on temporary folders holding a
 * good, damaged or absent catalogue, with a callback that collects messages in place of a dialog.
 * The box itself is tested separately, with a check scheduled to run while it is open. The
 * translation test leaves its language installed in the process and is declared last; Qt Test runs
 * slots in that order, so the others never see it.
 */
#include "ui/startup.h"

#include "uitestsupport.h"

#include "core/model/catalogue.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace Rlg {

// Start-up: the catalogue beside the program and the error box that ends
// the program when it is missing or damaged.
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheCatalogueBesideTheProgram();
    void failures_data();
    void failures();
    void errorBox();
    void qtsOwnDialogsSpeakRussian();
};

void StartupTest::readsTheCatalogueBesideTheProgram()
{
    QTemporaryDir dir;
    // The copy gets the fixed name that start-up looks for. Checking the result keeps a failed
    // copy from looking like a loading error.
    QVERIFY(
        QFile::copy(QStringLiteral(BUNDLED_CATALOGUE), dir.filePath(QStringLiteral("RLG-3.cfg"))));
    QStringList reported;
    // The callback keeps a reference to the list, so the list is declared first and outlives the
    // Startup object.
    Startup startup(programFolderIn(dir), [&reported](const QString &m) { reported << m; });
    const std::unique_ptr<Catalogue> catalogue = startup.LoadCatalogue();
    QVERIFY(catalogue);
    QVERIFY(reported.isEmpty());
    QVERIFY(!catalogue->Models.isEmpty());
}

void StartupTest::failures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");

    const QString notFound = QStringLiteral("Файл RLG-3.cfg не найден");
    const QString damaged = QStringLiteral(
        "Файл RLG-3.cfg имеет неправильный формат\r\nили поврежден");
    QTest::newRow("missing") << QStringLiteral("missing") << notFound;
    QTest::newRow("one byte changed") << QStringLiteral("byte") << damaged;
    // An empty file exists, so it counts as damaged and not as missing. A folder of that name is
    // no file, so it counts as not found.
    QTest::newRow("empty file") << QStringLiteral("empty") << damaged;
    QTest::newRow("a folder of that name") << QStringLiteral("folder") << notFound;
}

void StartupTest::failures()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RLG-3.cfg"));
    // The row "missing" enters neither branch and leaves the folder empty.
    if (damage == QStringLiteral("byte") || damage == QStringLiteral("empty")) {
        QFile source(QStringLiteral(BUNDLED_CATALOGUE));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray data = source.readAll();
        if (damage == QStringLiteral("byte")) {
            // Flips the lowest bit of one byte and keeps the length, so a check of the size alone
            // would not notice the damage.
            data[20] = char(data[20] ^ 0x01);
        } else {
            data.clear();
        }
        // The file object ends with this block, which flushes and closes the file before Startup
        // reads it.
        QFile target(path);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(data);
    } else if (damage == QStringLiteral("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("RLG-3.cfg")));
    }

    QStringList reported;
    Startup startup(programFolderIn(dir), [&reported](const QString &m) { reported << m; });
    QVERIFY(!startup.LoadCatalogue());
    // Comparing the whole list also proves that the failure is reported exactly once.
    QCOMPARE(reported, QStringList{message});
}

void StartupTest::errorBox()
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Scheduled before showError, which does not return until the box is closed. The check runs
    // inside the box's own event loop, so the captured locals are still alive, and accept() is
    // what lets showError return.
    whenModalOpens([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    Startup::showError(QStringLiteral("Файл RLG-3.cfg имеет неправильный формат\r\nили поврежден"));
    QCOMPARE(title, QStringLiteral("Ошибка"));
    // The message arrives with \r\n, and the box shows it with a plain \n.
    QCOMPARE(text, QStringLiteral("Файл RLG-3.cfg имеет неправильный формат\nили поврежден"));
    QCOMPARE(icon, QMessageBox::Critical);
}

// Whatever the system's language (the tests run in the C locale), Qt's own
// buttons and dialogs are Russian.
void StartupTest::qtsOwnDialogsSpeakRussian()
{
    // Shows Qt's untranslated text first, so the later checks prove that the installation made the
    // difference.
    QDialogButtonBox before(QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(before.button(QDialogButtonBox::No)->text(), QStringLiteral("&No"));

    QVERIFY(Startup::installTranslations(*QCoreApplication::instance()));
    QCOMPARE(QLocale().language(), QLocale::Russian);
    // A new box is needed, because buttons take their text when they are created.
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No
                             | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Да"));
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("&Нет"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));

    // The file dialog's own words (Qt's dialog, not the desktop's).
    QFileDialog dialog(nullptr, QStringLiteral("Сохранение проекта"));
    // A native dialog would have no Qt button box for findChild to return.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto *box = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(box);
    QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
}

} // namespace Rlg

QTEST_MAIN(Rlg::StartupTest)
#include "startup_test.moc"
