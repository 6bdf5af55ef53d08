#pragma once

// ProjectJsonWriter: a project as JSON, the readable and diffable form that
// sits beside the project file. It holds everything the project file holds
// (docs/PROJECT_JSON.md describes every key) plus a few computed fields for
// the reader's eye (head and output names, the intermediate steps of every
// transition), which ProjectJsonReader ignores.
//
// Keys are English and sorted (Qt's JSON objects keep them so), arrays keep
// the model's order, texts are UTF-8, numbers are written in their shortest
// exact form. References are 0-based positions in the JSON's own arrays.
// Plan times and dates are written as "hh:mm" and "dd.mm", with the stored
// double beside them only when it is not the exact value of that minute or
// day, so that building the JSON again gives the same project file.
//
// The writer reads the project and changes nothing in it.

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace Rlg {

class Project;
class TPhase;
class TTrend;

class ProjectJsonWriter
{
public:
    explicit ProjectJsonWriter(const Project &project);

    // Throws RlgError for a project of more phases than a project file holds.
    QJsonObject toJsonObject();
    // The document as UTF-8 text: indented, with arrays and objects that fit
    // a line of 100 characters written on one line, ending with a newline.
    QByteArray toJson();

    // QJsonDocument's indented text with every array and object whose
    // one-line form fits within width characters (indentation included) put
    // on one line. Only whitespace between tokens changes.
    static QByteArray compactLines(const QByteArray &indented, int width = 100);

private:
    QJsonArray controllers() const;
    QJsonArray directions() const;
    QJsonArray conflicts() const;
    // The working phases, or the call phases without their border copies.
    QJsonArray phases(bool call) const;
    QJsonObject phase(const TPhase &phase) const;
    // The intermediate steps of phase's transition: duration and the state
    // code of every row.
    QJsonArray steps(const TPhase &phase) const;
    QJsonArray cycles() const;

    // A head of a conflict: its row, or for a head without a row (the
    // tram's forbidding head) {"forbiddingHeadOf": direction}.
    QJsonValue headReference(const TTrend *head) const;
    QString headName(const TTrend *head) const;

    const Project &m_project;
    QHash<const TTrend *, int> m_rows;
};

} // namespace Rlg
