// A service lent by the one who keeps it: it serves until taken back or until its loan goes, never displaces
// a later loan when taken back, and outlives its engine harmlessly.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/ServiceLoan.h"

namespace {

struct Board {};

TEST(ServiceLoanTest, ALoanServesUntilWithdrawnOrGoneAndLeavesALaterLoanInPlace) {
    eng::Engine engine;
    Board first, second;
    {
        eng::ServiceLoan<Board> a, b;
        a.Lend(&engine, first);
        EXPECT_EQ(engine.FindService<Board>(), &first);
        a.Lend(&engine, second);
        EXPECT_EQ(engine.FindService<Board>(), &first) << "a loan already out is not lent again";
        a.Withdraw();
        EXPECT_EQ(engine.FindService<Board>(), nullptr);
        EXPECT_FALSE(a.Lent());

        a.Lend(&engine, first);
        b.Lend(&engine, second);
        EXPECT_EQ(engine.FindService<Board>(), &second) << "the later loan serves";
        a.Withdraw();
        EXPECT_EQ(engine.FindService<Board>(), &second) << "taking back the earlier one leaves it";
        a.Lend(&engine, first);
    }
    EXPECT_EQ(engine.FindService<Board>(), nullptr) << "loans end with their holders";

    eng::ServiceLoan<Board> none;
    none.Lend(nullptr, first);
    EXPECT_FALSE(none.Lent());
}

TEST(ServiceLoanTest, ALoanWhoseEngineWentFirstEndsWithoutReachingIt) {
    auto engine = std::make_unique<eng::Engine>();
    Board board;
    eng::ServiceLoan<Board> loan;
    loan.Lend(engine.get(), board);
    engine.reset();
    loan.Withdraw();
    EXPECT_FALSE(loan.Lent());
}

}  // namespace
