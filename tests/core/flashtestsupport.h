#pragma once

// Helpers shared by the flash image tests: the hand-built golden images and
// the projects they were built from, and the soundness check every image a
// test builds goes through.

#include "core/model/catalogue.h"
#include "core/model/project.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace Rlg {

// A project together with the catalogue its controllers' models come from,
// which outlives it.
struct CatalogueProject
{
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<Project> project;
};

// The golden cases under TEST_DATA_DIR/flash_<name>/: one_phase, two_phases,
// call_branch, call_quick, tram, plans, issue24.
const char *const GoldenFlashCases[]
    = {"one_phase", "two_phases", "call_branch", "call_quick", "tram", "plans", "issue24"};

// The project each golden image describes (its comments say how it is made).
CatalogueProject goldenFlashProject(const QString &name);

// The bytes of TEST_DATA_DIR/flash_<name>/image.hex: hexadecimal bytes, "#"
// comments, and lines "repeat N: bytes" for N copies. Fails the test and
// returns nothing on a malformed file.
QByteArray goldenFlashImage(const QString &name);
QString goldenFlashPath(const QString &name, const QString &file);

// Decodes image and succeeds when it checks clean; the failure message holds
// the decoder's listing.
testing::AssertionResult isSoundImage(const QByteArray &image);

// Rewrites the checksum of the record at offset (its length in its first
// byte), then the header and image checksums, so that only the change a test
// made is wrong.
void resealRecord(QByteArray &image, int offset);
void resealImage(QByteArray &image);

} // namespace Rlg
