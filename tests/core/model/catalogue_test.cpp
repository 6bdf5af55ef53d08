/*
 * Checks how a model orders and marks its outputs, how a catalogue finds models by code, and how a
 * controller is built from a catalogue entry. The controller refers to the catalogue's own model
 * and outputs, so each test keeps the catalogue alive for longer than the controller.
 */
#include "core/model/catalogue.h"

#include "core/model/tcontroller.h"
#include "testsupport.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

TEST(TModel, OutputsRedThenYellowThenGreen)
{
    TIntegerList red, yellow, green;
    red.Add(0x1);
    red.Add(0x2);
    yellow.Add(0x4);
    green.Add(0x8);
    green.Add(0x10);
    // The lists go in as red, green, yellow, yet the outputs come out red, yellow, green, so
    // output 2 is the yellow one after two reds. Label numbers start again at 1 for each colour.
    const TModel model(QStringLiteral("M"), 0, red, green, yellow, 1, 3);
    QStringList labels;
    for (const TModelOutput *output : model.Outputs) {
        labels << ModelOutputLabel(output);
    }
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("1к"),
                           QStringLiteral("2к"),
                           QStringLiteral("1ж"),
                           QStringLiteral("1з"),
                           QStringLiteral("2з")}));
    EXPECT_EQ(model.Output(2)->Kind, OutputKind::Yellow);
    EXPECT_EQ(ModelOutputLabel(nullptr), QString());
}

// With mask 3, codes 1 and 2 have no bit outside the mask, while 4 has one. With mask 0 only code
// 0 fits, so output 0 (code 1) is no longer power and output 3 (code 0) is.
TEST(TModel, PowerOutputsLieInsideTheMask)
{
    TIntegerList red, none;
    for (int code : {1, 2, 4, 0}) {
        red.Add(code);
    }
    const TModel masked(QStringLiteral("M"), 3, red, none, none, 1, 3);
    EXPECT_TRUE(masked.Output(0)->isPower());
    EXPECT_TRUE(masked.Output(1)->isPower());
    EXPECT_FALSE(masked.Output(2)->isPower());
    EXPECT_EQ(masked.Output(0)->Kind, OutputKind::Red | OutputKind::Power);

    const TModel unmasked(QStringLiteral("M"), 0, red, none, none, 1, 3);
    EXPECT_FALSE(unmasked.Output(0)->isPower());
    EXPECT_TRUE(unmasked.Output(3)->isPower());
}

TEST(Catalogue, FindModelTakesTheFirstOfSharedCodes)
{
    auto catalogue = catalogueFromText(
        QStringLiteral("[Model#0]\nCaption=A\nID=5\nRedOrder=\nGreenOrder=\nYellowOrder=\n"
                       "[Model#1]\nCaption=B\nID=5\nRedOrder=\nGreenOrder=\nYellowOrder=\n"));
    ASSERT_NE(catalogue->FindModel(5), nullptr);
    EXPECT_EQ(catalogue->FindModel(5)->Caption, QStringLiteral("A"));
    EXPECT_EQ(catalogue->FindModel(6), nullptr);
}

TEST(TController, CreateFromFile)
{
    auto catalogue = smallCatalogue();
    auto controller = TController::CreateFromFile(*catalogue, 1, 0xFE);
    EXPECT_EQ(controller->Model(), catalogue->Models.Items(0));
    EXPECT_EQ(controller->OutputCount(), 8);
    EXPECT_EQ(controller->Options, 0xFE);
    EXPECT_FALSE(controller->IsLed());
    // The LED flag is the lowest bit of Options: 0xFE becomes 0xFF and back, with the other bits
    // kept.
    controller->SetLed(true);
    EXPECT_EQ(controller->Options, 0xFF);
    controller->SetLed(false);
    EXPECT_EQ(controller->Options, 0xFE);
    for (int i = 0; i < controller->OutputCount(); ++i) {
        EXPECT_EQ(controller->Output(i)->Controller, controller.get());
        EXPECT_EQ(controller->Output(i)->ModelOutput, catalogue->Models.Items(0)->Output(i));
        EXPECT_TRUE(controller->Output(i)->isFree());
        EXPECT_EQ(controller->IndexOfOutput(controller->Output(i)), i);
    }

    // Caught by hand rather than with EXPECT_THROW because the message is compared too.
    try {
        TController::CreateFromFile(*catalogue, 99, 0);
        ADD_FAILURE() << "an unknown model code was accepted";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Model not found"));
    }
}

} // namespace
} // namespace Rlg
