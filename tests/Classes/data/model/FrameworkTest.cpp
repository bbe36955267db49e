/*
 * Checks that a model's process-wide instance keeps its address and returns to its initial values
 * when reset, and that one registry call does the same for several models at once.
 */
#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ModelRegistry.h"
#include "data/model/Singletone.h"

#include "ModelTestSupport.h"

namespace {

TEST(Singletone, OneInstanceRebuiltInPlaceByReset) {
    AccountModel& first = Singletone<AccountModel>::inst();
    EXPECT_EQ(&first, &AccountModel::inst());
    first.level = 12;
    first.pushEmblem = false;
    Singletone<AccountModel>::reset();
    // A reference taken before the reset stays usable, because the object is rebuilt at the same
    // address.
    EXPECT_EQ(&first, &AccountModel::inst());
    EXPECT_EQ(first.level, 0);
    EXPECT_TRUE(first.pushEmblem);  // back to its initial value, not merely zeroed
}

TEST(ModelRegistry, ResetAllReachesEveryModelUsedSoFar) {
    AccountModel::inst().nick = "someone";
    LoginInfoModel::inst().key = "secret";
    LoginInfoModel::inst().isLogin = true;
    CardListModel::inst().cards["k"].level = 3;
    ModelRegistry::resetAll();
    EXPECT_EQ(AccountModel::inst().nick, "");
    EXPECT_EQ(LoginInfoModel::inst().key, "");
    EXPECT_FALSE(LoginInfoModel::inst().isLogin);
    EXPECT_TRUE(CardListModel::inst().cards.empty());
}

}  // namespace
