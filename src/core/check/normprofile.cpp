/*
 * Reads a norm profile from JSON, words its limits and finds profile files in the program's
 * folders. readFile loads the text and hands it to fromJson, which checks the format word before
 * it reads the name, the document and the rules; readRule turns each rule into a signal, a set of
 * head types and a range of seconds. Content that breaks the format ends the whole reading through
 * fail, so no half-read profile comes back.
 */
#include "core/check/normprofile.h"

#include "core/io/json/jsoninput.h"
#include "core/io/json/projectjsonformat.h"
#include "core/io/programfolder.h"
#include "core/io/wholefile.h"
#include "core/model/headtypes.h"
#include "core/rlgerror.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace Rlg {

namespace {

// Profiles are a few hundred bytes.
constexpr qint64 MaxProfileSize = 64 * 1024;
constexpr int MaxSeconds = 255;

struct SignalWord
{
    NormProfile::Signal signal;
    QStringView word;
    QStringView name;
};

// Serves both directions: readSignal looks up the word used in the file, signalName the Russian
// name. A signal needs an entry here to be readable and to have a name.
constexpr SignalWord SignalWords[] = {
    {NormProfile::Signal::GreenFlashing, u"greenFlashing", u"зеленый мигающий"},
    {NormProfile::Signal::Yellow, u"yellow", u"желтый"},
    {NormProfile::Signal::RedYellow, u"redYellow", u"красный с желтым"},
};

NormProfile::Signal readSignal(const JsonInput &input)
{
    const QString word = input.toString();
    for (const SignalWord &known : SignalWords) {
        if (word == known.word) {
            return known.signal;
        }
    }
    // No return follows, so fail must not come back.
    input.fail(QStringLiteral("неизвестный сигнал \"%1\": ожидается greenFlashing, yellow или "
                              "redYellow")
                   .arg(word));
}

// One bit per head type. A kind word can stand for several types: if it fits types 2 and 5,
// kindTypes is 0x24. Kinds are joined with OR, so a repeated one changes nothing. quint16 has room
// for types 0 to 15.
quint16 readHeadTypes(const JsonInput &input)
{
    quint16 types = 0;
    const int count = input.arraySize(1);
    for (int i = 0; i < count; ++i) {
        const JsonInput element = input.element(i);
        const QString word = element.toString();
        quint16 kindTypes = 0;
        for (int type = 0; type < HeadTypeCount; ++type) {
            if (ProjectJson::kindWord(type) == word) {
                kindTypes |= quint16(1 << type);
            }
        }
        if (kindTypes == 0) {
            element.fail(QStringLiteral("неизвестный вид направления \"%1\": ожидается одно из %2")
                             .arg(word, ProjectJson::kindWords()));
        }
        types |= kindTypes;
    }
    return types;
}

NormProfile::Rule readRule(const JsonInput &input)
{
    input.expectObject({u"signal", u"kinds", u"min", u"max", u"section"});
    NormProfile::Rule rule;
    rule.signal = readSignal(input.member(u"signal"));
    rule.headTypes = readHeadTypes(input.member(u"kinds"));
    const JsonInput min = input.member(u"min");
    const JsonInput max = input.member(u"max");
    if (!min.isPresent() && !max.isPresent()) {
        input.fail(QStringLiteral("не задан ни min, ни max"));
    }
    if (min.isPresent()) {
        rule.min = min.toInt(0, MaxSeconds);
    }
    if (max.isPresent()) {
        // min serves as the lower bound of max, so it has to be read first: with min 3, a max of 2
        // is out of range.
        rule.max = max.toInt(rule.min, MaxSeconds);
    }
    if (const JsonInput section = input.member(u"section"); section.isPresent()) {
        rule.section = section.toString();
    }
    return rule;
}

} // namespace

QString NormProfile::Rule::limitText() const
{
    // A negative max stands for no upper limit. The order of the tests matters at 0: min and max
    // both 0 give "0 с", not "не более 0 с".
    if (max < 0) {
        return QStringLiteral("не менее %1 с").arg(min);
    }
    if (min == max) {
        return QStringLiteral("%1 с").arg(min);
    }
    if (min == 0) {
        return QStringLiteral("не более %1 с").arg(max);
    }
    return QStringLiteral("от %1 до %2 с").arg(min).arg(max);
}

QString NormProfile::citation(const Rule &rule) const
{
    return rule.section.isEmpty() ? m_document
                                  : QStringLiteral("%1, %2").arg(m_document, rule.section);
}

QString NormProfile::signalName(Signal signal)
{
    for (const SignalWord &known : SignalWords) {
        if (known.signal == signal) {
            return known.name.toString();
        }
    }
    return {};
}

NormProfile NormProfile::fromJson(const QByteArray &text)
{
    const QJsonDocument document = JsonInput::parse(text);
    const JsonInput root(document.isObject() ? QJsonValue(document.object())
                                             : QJsonValue(document.array()),
                         QString());
    root.expectObject({u"format", u"name", u"document", u"rules"});
    const JsonInput format = root.member(u"format");
    if (format.toString() != QLatin1StringView(FormatName)) {
        format.fail(QStringLiteral("ожидается \"%1\"").arg(QLatin1StringView(FormatName)));
    }
    NormProfile profile;
    profile.m_name = root.member(u"name").toString();
    // CheckReport takes an empty profile name to mean that no norms were checked. Blanks alone are
    // refused too, though the name is stored untrimmed.
    if (profile.m_name.trimmed().isEmpty()) {
        root.member(u"name").fail(QStringLiteral("пустое имя профиля"));
    }
    profile.m_document = root.member(u"document").toString();
    const JsonInput rules = root.member(u"rules");
    const int count = rules.arraySize(1);
    for (int i = 0; i < count; ++i) {
        profile.m_rules << readRule(rules.element(i));
    }
    return profile;
}

NormProfile NormProfile::readFile(const QString &path)
{
    // Outside the try: errors of reading the file go on unchanged, and only those of the content
    // get the profile's path put in front.
    const QByteArray text = ReadWholeFile(path, MaxProfileSize);
    try {
        return fromJson(text);
    } catch (const RlgError &error) {
        throw RlgError(QStringLiteral("Профиль норм %1: %2")
                           .arg(QDir::toNativeSeparators(path), error.message()),
                       path);
    }
}

QStringList NormProfile::profileFiles(const ProgramFolder &folder)
{
    QStringList files;
    QStringList names;
    for (const QString &dir : folder.findFolders(QLatin1StringView(FolderName))) {
        const QFileInfoList entries = QDir(dir).entryInfoList({QStringLiteral("*.json")},
                                                              QDir::Files | QDir::Readable,
                                                              QDir::Name);
        for (const QFileInfo &entry : entries) {
            // The first folder that holds a file name wins; a file of the same name in a later
            // folder is left out.
            if (!names.contains(entry.fileName())) {
                names << entry.fileName();
                files << entry.filePath();
            }
        }
    }
    return files;
}

QString NormProfile::defaultProfileFile(const ProgramFolder &folder)
{
    const QStringList files = profileFiles(folder);
    for (const QString &file : files) {
        if (QFileInfo(file).fileName() == QLatin1StringView(DefaultFileName)) {
            return file;
        }
    }
    // Without the default file the first profile found is taken; an empty string means there is
    // none.
    return files.isEmpty() ? QString() : files.first();
}

} // namespace Rlg
