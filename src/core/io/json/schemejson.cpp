/*
 * Turns a project's scheme into a JSON object and back. Writing walks the scheme row by row and
 * tells trajectories from labels by their dynamic type. Reading goes through JsonInput, which
 * checks shapes and ranges, while readObject builds one object at a time and hands it to the
 * scheme under its row. The project's rows must be in place before ReadScheme runs, since the
 * expected row count and the label texts come from them. Objects join the scheme as they are read,
 * so those ahead of a failing one have already been added.
 */
#include "core/io/json/schemejson.h"

#include "core/io/json/jsoninput.h"
#include "core/io/json/projectjsonformat.h"
#include "core/model/project.h"
#include "core/scheme/scheme.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"
#include "core/scheme/tvxtrendlabel.h"

#include <QJsonArray>

#include <limits>
#include <utility>
#include <vector>

namespace Rlg {

// An empty row still gets its entry, because ReadScheme matches rows by position and wants one
// entry for each.
QJsonObject SchemeJson::WriteScheme(const Project &project)
{
    const Scheme &scheme = project.scheme();
    QJsonArray rows;
    for (int row = 0; row < scheme.rowCount(); ++row) {
        QJsonArray objects;
        for (const TvxSchemeObject *object : scheme.rowObjects(row)) {
            QJsonObject entry;
            if (const auto *arrow = dynamic_cast<const TvxArrow *>(object)) {
                QJsonArray points;
                for (int k = 0; k < arrow->Points().Count(); ++k) {
                    const TvxArrowPoint *point = arrow->Points().Items(k);
                    // The reader takes these three numbers by position: 0 is X, 1 is Y, 2 is the
                    // radius.
                    points.append(QJsonArray{point->X(), point->Y(), point->Radius()});
                }
                entry.insert(QStringLiteral("type"), ProjectJson::TrajectoryObject.toString());
                entry.insert(QStringLiteral("flags"), arrow->Flags());
                entry.insert(QStringLiteral("points"), points);
                entry.insert(QStringLiteral("startHead"), arrow->Points().HasStartHead());
                entry.insert(QStringLiteral("endHead"), arrow->Points().HasEndHead());
            } else if (const auto *label = dynamic_cast<const TvxTrendLabel *>(object)) {
                entry.insert(QStringLiteral("type"), ProjectJson::LabelObject.toString());
                entry.insert(QStringLiteral("left"), label->Box().left);
                entry.insert(QStringLiteral("top"), label->Box().top);
                entry.insert(QStringLiteral("text"), label->Text());
            } else {
                // Without this, an object of another kind would put an entry with no "type" into
                // the row.
                continue;
            }
            objects.append(entry);
        }
        QJsonObject rowObject;
        rowObject.insert(QStringLiteral("name"), project.HeadName(row));
        rowObject.insert(QStringLiteral("objects"), objects);
        rows.append(rowObject);
    }
    QJsonObject result;
    result.insert(QStringLiteral("rows"), rows);
    // When the member is left out, ReadScheme does not touch the background of the scheme it
    // fills.
    if (scheme.hasBackground()) {
        result.insert(QStringLiteral("background"),
                      QString::fromLatin1(scheme.backgroundGif().toBase64()));
    }
    return result;
}

void SchemeJson::ReadScheme(const JsonInput &input, Project &project)
{
    if (!input.isPresent()) {
        return;
    }
    input.expectObject({u"rows", u"background"});
    Scheme &scheme = project.scheme();
    if (const JsonInput rows = input.member(u"rows"); rows.isPresent()) {
        // The same number serves as lower and upper bound: for a project of 4 rows, an array of 3
        // or 5 is refused.
        rows.arraySize(project.RowCount(), project.RowCount());
        for (int row = 0; row < project.RowCount(); ++row) {
            const JsonInput rowInput = rows.element(row);
            // The name is allowed here but its value is not read; the entry's position alone picks
            // the row.
            rowInput.expectObject({u"name", u"objects"});
            const JsonInput objects = rowInput.member(u"objects");
            if (!objects.isPresent()) {
                continue;
            }
            const int count = objects.arraySize(0);
            for (int i = 0; i < count; ++i) {
                readObject(objects.element(i), row, project);
            }
        }
    }
    if (const JsonInput background = input.member(u"background"); background.isPresent()) {
        // With this option a stray character makes the decoding fail; by default Qt would skip it
        // and decode the rest into a damaged picture.
        const auto decoded = QByteArray::fromBase64Encoding(background.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            background.fail(QStringLiteral("не является текстом base64"));
        }
        // Dereferencing is valid only because fail() above throws and does not come back here.
        if (!scheme.setBackgroundGif(*decoded)) {
            background.fail(QStringLiteral("не является изображением GIF"));
        }
    }
}

void SchemeJson::readObject(const JsonInput &input, int row, Project &project)
{
    // The allowed members depend on the type, so they cannot be listed before it is read. The
    // empty list serves only to raise the usual error for a value that is no object.
    if (!input.value().isObject()) {
        input.expectObject({});
    }
    const JsonInput type = input.member(u"type");
    const QString word = type.toString();
    Scheme &scheme = project.scheme();
    constexpr int Min16 = std::numeric_limits<qint16>::min();
    constexpr int Max16 = std::numeric_limits<qint16>::max();
    if (word == ProjectJson::TrajectoryObject) {
        input.expectObject({u"type", u"flags", u"points", u"startHead", u"endHead"});
        auto arrow = std::make_unique<TvxArrow>();
        if (const JsonInput flags = input.member(u"flags"); flags.isPresent()) {
            // The range is checked before the cast, which would otherwise turn 256 into 0.
            arrow->SetFlags(quint8(flags.toInt(0, 255)));
        }
        const JsonInput pointList = input.member(u"points");
        const int count = pointList.arraySize(2);
        std::vector<std::pair<QPoint, int>> points;
        points.reserve(size_t(count));
        for (int k = 0; k < count; ++k) {
            const JsonInput point = pointList.element(k);
            point.arraySize(3, 3);
            points.emplace_back(QPoint(point.element(0).toInt(Min16, Max16),
                                       point.element(1).toInt(Min16, Max16)),
                                point.element(2).toInt(0, Max16));
        }
        arrow->Points().SetPoints(points);
        const JsonInput endHead = input.member(u"endHead");
        // A missing head flag means no head; the && keeps toBool() from being called on an absent
        // member.
        arrow->Points().SetEndHead(endHead.isPresent() && endHead.toBool());
        const JsonInput startHead = input.member(u"startHead");
        arrow->Points().SetStartHead(startHead.isPresent() && startHead.toBool());
        scheme.addObject(std::move(arrow), row);
    } else if (word == ProjectJson::LabelObject) {
        input.expectObject({u"type", u"left", u"top", u"text"});
        constexpr int Min32 = std::numeric_limits<int>::min();
        constexpr int Max32 = std::numeric_limits<int>::max();
        const int left = input.member(u"left").toInt(Min32, Max32);
        const int top = input.member(u"top").toInt(Min32, Max32);
        auto label = std::make_unique<TvxTrendLabel>();
        label->SetBounds({left, top, 0, 0});
        // A label always reads its row's name: the project file stores the
        // text, but reading it back names the label after its row again.
        const QString name = project.HeadName(row);
        // A missing text is accepted. One that is present must equal the row's name exactly,
        // letter case included, so an edited text is reported and not silently replaced.
        if (const JsonInput text = input.member(u"text");
            text.isPresent() && text.toString() != name) {
            // Both values go in through one arg() call, so a "%2" inside a row's name is not taken
            // for a place marker.
            text.fail(QStringLiteral("ярлычок подписывается именем своей строки «%1», а не %2")
                          .arg(name, JsonInput::describe(text.value())));
        }
        label->SetText(name);
        scheme.addObject(std::move(label), row);
    } else {
        type.fail(QStringLiteral("неизвестный вид объекта %1 (известны: %2, %3)")
                      .arg(JsonInput::describe(type.value()),
                           ProjectJson::TrajectoryObject,
                           ProjectJson::LabelObject));
    }
}

} // namespace Rlg
