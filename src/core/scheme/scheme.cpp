/*
 * Keeps the objects in one owning list, whose order is the drawing order, and files them in row
 * lists of plain pointers. An object that leaves the owning list must leave its row as well, or
 * the row is left with a dangling pointer; the removing methods here do both. Objects are found by
 * linear search on their address, and checkedIndex turns a failed search into an exception. The
 * background is separate from this: its GIF bytes and decoded image are set and cleared together.
 */
#include "core/scheme/scheme.h"

#include "core/model/tsafeobjlist.h"
#include "core/rlgerror.h"
#include "core/scheme/gifcodec.h"
#include "core/scheme/tvxschemeobject.h"
#include "core/scheme/tvxtrendlabel.h"

#include <algorithm>
#include <unordered_set>

namespace Rlg {

Scheme::Scheme(int rowCount)
{
    insertRows(0, rowCount);
}

Scheme::~Scheme() = default;

void Scheme::insertRows(int row, int count)
{
    if (count <= 0) {
        return;
    }
    // A negative row inserts at the front.
    row = std::clamp(row, 0, rowCount());
    m_rows.insert(m_rows.begin() + row, size_t(count), {});
}

void Scheme::removeRows(int row, int count)
{
    if (row < 0 || row >= rowCount() || count <= 0) {
        return;
    }
    // Adding in 64 bits keeps a very large count from overflowing before it is cut to the existing
    // rows.
    const int end = int(std::min<qint64>(qint64(row) + count, rowCount()));
    for (int r = row; r < end; ++r) {
        for (TvxSchemeObject *object : m_rows[size_t(r)]) {
            // Looked up afresh for each object, since every erase shifts the indices behind it.
            const int index = indexOf(object);
            m_objects.erase(m_objects.begin() + index);
        }
    }
    // The pointers in these rows already refer to destroyed objects, so the rows go before
    // anything can read them.
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + end);
}

const std::vector<TvxSchemeObject *> &Scheme::rowObjects(int row) const
{
    if (row < 0 || row >= rowCount()) {
        Detail::throwListIndexError(row);
    }
    return m_rows[size_t(row)];
}

int Scheme::rowOf(const TvxSchemeObject *object) const
{
    for (int r = 0; r < rowCount(); ++r) {
        const auto &row = m_rows[size_t(r)];
        if (std::find(row.begin(), row.end(), object) != row.end()) {
            return r;
        }
    }
    return -1;
}

int Scheme::positionInRow(const TvxSchemeObject *object) const
{
    for (const auto &row : m_rows) {
        const auto it = std::find(row.begin(), row.end(), object);
        if (it != row.end()) {
            return int(it - row.begin());
        }
    }
    return -1;
}

TvxSchemeObject *Scheme::object(int index) const
{
    if (index < 0 || index >= objectCount()) {
        Detail::throwListIndexError(index);
    }
    return m_objects[size_t(index)].get();
}

int Scheme::indexOf(const TvxSchemeObject *object) const
{
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].get() == object) {
            return int(i);
        }
    }
    return -1;
}

int Scheme::checkedIndex(const TvxSchemeObject *object) const
{
    // Null is rejected too, because addObject never lets a null into the list.
    const int index = indexOf(object);
    if (index < 0) {
        throw RlgError(QStringLiteral("The object is not part of this scheme"));
    }
    return index;
}

TvxSchemeObject *Scheme::addObject(std::unique_ptr<TvxSchemeObject> object, int row)
{
    if (!object) {
        return nullptr;
    }
    // Checked before anything is stored, so a bad row leaves the scheme unchanged; the passed
    // object is then destroyed with the parameter.
    if (row >= rowCount()) {
        Detail::throwListIndexError(row);
    }
    // Taken before the move, which empties object.
    TvxSchemeObject *raw = object.get();
    m_objects.push_back(std::move(object));
    if (row >= 0) {
        m_rows[size_t(row)].push_back(raw);
    }
    return raw;
}

void Scheme::fileObject(TvxSchemeObject *object, int row, int position)
{
    checkedIndex(object);
    if (row >= rowCount()) {
        Detail::throwListIndexError(row);
    }
    // Both checks come first, so a throw leaves the object where it was filed. The position counts
    // in the row without the object: in A, B, C, moving A to position 2 gives B, C, A.
    unfile(object);
    if (row < 0) {
        return;
    }
    auto &objects = m_rows[size_t(row)];
    if (position < 0 || position > int(objects.size())) {
        position = int(objects.size());
    }
    objects.insert(objects.begin() + position, object);
}

std::unique_ptr<TvxSchemeObject> Scheme::takeObject(TvxSchemeObject *object)
{
    const int index = checkedIndex(object);
    unfile(object);
    // Ownership moves out first, so the erase drops only an empty pointer.
    std::unique_ptr<TvxSchemeObject> taken = std::move(m_objects[size_t(index)]);
    m_objects.erase(m_objects.begin() + index);
    return taken;
}

void Scheme::deleteObject(TvxSchemeObject *object)
{
    if (object) {
        // The returned owner is discarded, and that destroys the object.
        takeObject(object);
    }
}

void Scheme::sendToBack(TvxSchemeObject *object)
{
    if (!object) {
        return;
    }
    const int index = checkedIndex(object);
    // Moves one object and keeps the order of the rest: with A, B, C, D and index 2 the result is
    // C, A, B, D.
    std::rotate(m_objects.begin(), m_objects.begin() + index, m_objects.begin() + index + 1);
}

void Scheme::bringToFront(TvxSchemeObject *object)
{
    if (!object) {
        return;
    }
    const int index = checkedIndex(object);
    // With A, B, C, D and index 1 the result is A, C, D, B.
    std::rotate(m_objects.begin() + index, m_objects.begin() + index + 1, m_objects.end());
}

void Scheme::clearObjects()
{
    // The rows let go of their pointers before the objects are destroyed.
    for (auto &row : m_rows) {
        row.clear();
    }
    m_objects.clear();
}

void Scheme::RefreshLabelTexts(const std::function<QString(int row)> &rowName)
{
    // Row by row, so that the work grows with the objects, not with objects
    // times rows; then the labels in no row.
    std::unordered_set<const TvxSchemeObject *> filed;
    for (int r = 0; r < rowCount(); ++r) {
        for (TvxSchemeObject *object : m_rows[size_t(r)]) {
            // Rows also hold objects that are not labels; the cast passes over them.
            if (auto *label = dynamic_cast<TvxTrendLabel *>(object)) {
                label->SetText(rowName(r));
                filed.insert(label);
            }
        }
    }
    for (const auto &object : m_objects) {
        auto *label = dynamic_cast<TvxTrendLabel *>(object.get());
        if (label && !filed.contains(label)) {
            label->SetText(QString::fromUtf16(OrphanLabelText));
        }
    }
}

bool Scheme::setBackgroundGif(const QByteArray &gif)
{
    const QImage image = GifCodec::decode(gif);
    if (image.isNull()) {
        clearBackground();
        return false;
    }
    // The bytes are replaced only after decoding has succeeded, so bytes and image belong
    // together.
    m_backgroundGif = gif;
    m_background = image;
    return true;
}

void Scheme::copyBackground(const Scheme &other)
{
    m_backgroundGif = other.m_backgroundGif;
    m_background = other.m_background;
}

void Scheme::setBackgroundImage(const QImage &image)
{
    if (image.isNull()) {
        clearBackground();
        return;
    }
    // Going through the GIF bytes makes the shown image the decoded one, with its reduced colours,
    // rather than the image passed in.
    setBackgroundGif(GifCodec::planPicture(image));
}

void Scheme::clearBackground()
{
    m_backgroundGif.clear();
    m_background = QImage();
}

void Scheme::clear()
{
    clearObjects();
    m_rows.clear();
    clearBackground();
}

void Scheme::unfile(const TvxSchemeObject *object)
{
    for (auto &row : m_rows) {
        const auto it = std::find(row.begin(), row.end(), object);
        if (it != row.end()) {
            row.erase(it);
            // An object is in at most one row, so the search can stop. For an object in no row
            // nothing happens.
            return;
        }
    }
}

} // namespace Rlg
