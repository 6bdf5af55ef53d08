#pragma once

// Scheme: the intersection scheme of one project. It owns the scheme objects
// (trajectories and labels) in drawing order, back to front, and files each
// object under at most one row: the rows are the project's shown heads in row
// order, so row r belongs to the same head as row r of the directions grid.
// An object in no row belongs to no head (a fresh copy until the editor files
// it); it is drawn but not stored. The scheme also holds the background
// picture, kept as the GIF bytes it was loaded or read as (and written back
// unchanged) together with the decoded image.
//
// Invariants: every object in a row is in the drawing order exactly once and
// in no other row. Removing a row destroys its objects.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace Rlg {

class TvxSchemeObject;

class Scheme
{
public:
    // The text of a label whose row is gone.
    static constexpr auto OrphanLabelText = u"???";

    explicit Scheme(int rowCount = 0);
    ~Scheme();
    Q_DISABLE_COPY_MOVE(Scheme)

    // Rows.
    int rowCount() const { return int(m_rows.size()); }
    // Inserts count empty rows before row (a row past the end appends).
    void insertRows(int row, int count);
    // Removes the rows from row on (as many as exist) and destroys every
    // object filed under them.
    void removeRows(int row, int count);
    // The objects of a row in row order; throws RlgError for a bad row.
    const std::vector<TvxSchemeObject *> &rowObjects(int row) const;
    // The row an object is filed under, or -1.
    int rowOf(const TvxSchemeObject *object) const;
    // The object's position within its row, or -1.
    int positionInRow(const TvxSchemeObject *object) const;

    // Objects in drawing order.
    int objectCount() const { return int(m_objects.size()); }
    bool hasObjects() const { return !m_objects.empty(); }
    TvxSchemeObject *object(int index) const;
    int indexOf(const TvxSchemeObject *object) const;

    // Appends object to the drawing order and, for row >= 0, to the end of
    // that row. Returns the object.
    TvxSchemeObject *addObject(std::unique_ptr<TvxSchemeObject> object, int row = -1);
    // Files an object of this scheme under row at position (clamped to the
    // row's length; -1 appends), or under no row for row -1.
    void fileObject(TvxSchemeObject *object, int row, int position = -1);
    // Takes the object out of the scheme and hands it over.
    std::unique_ptr<TvxSchemeObject> takeObject(TvxSchemeObject *object);
    void deleteObject(TvxSchemeObject *object);
    // Moves the object to the back or the front of the drawing order.
    void sendToBack(TvxSchemeObject *object);
    void bringToFront(TvxSchemeObject *object);
    // Destroys every object; the rows stay, empty.
    void clearObjects();

    // Gives every label the name of its row, or "???" when it is in none.
    void RefreshLabelTexts(const std::function<QString(int row)> &rowName);

    // Background picture.
    bool hasBackground() const { return !m_backgroundGif.isEmpty(); }
    const QByteArray &backgroundGif() const { return m_backgroundGif; }
    const QImage &background() const { return m_background; }
    // Takes GIF bytes as the background when they decode; otherwise the
    // scheme is left without background. Returns whether they decoded.
    bool setBackgroundGif(const QByteArray &gif);
    // Takes other's background, bytes and picture, as it stands (both are
    // shared until one side changes them): nothing is decoded again.
    void copyBackground(const Scheme &other);
    // The plan picture: image stretched to 200 by 200 pixels and stored as
    // GIF. A null image removes the background.
    void setBackgroundImage(const QImage &image);
    void clearBackground();

    // Removes the objects, the background and every row.
    void clear();

private:
    void unfile(const TvxSchemeObject *object);
    int checkedIndex(const TvxSchemeObject *object) const;

    std::vector<std::unique_ptr<TvxSchemeObject>> m_objects;
    std::vector<std::vector<TvxSchemeObject *>> m_rows;
    QByteArray m_backgroundGif;
    QImage m_background;
};

} // namespace Rlg
