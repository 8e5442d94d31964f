// The one list of an enumeration gives its values, its names in save keys and content, and its registration.
#include <gtest/gtest.h>

#include "common/Enums.h"
#include "platform/core/TypeRegistry.h"

namespace {

template <class E>
void ExpectRegisteredAsNamed() {
    const eng::EnumInfo* info = eng::Enums::Get<E>();
    ASSERT_NE(info, nullptr) << EnumTable<E>::name;
    EXPECT_EQ(info->typeName, EnumTable<E>::name);
    ASSERT_EQ(info->values.size(), std::size(EnumTable<E>::entries));
    for (const auto& [name, number] : EnumTable<E>::entries) {
        EXPECT_STREQ(ToString(static_cast<E>(number)), name);
        int read = -1;
        EXPECT_TRUE(info->ValueOf(name, read)) << name;
        EXPECT_EQ(read, number) << name;
    }
}

TEST(EnumTableTest, NamesNumbersAndRegistrationComeFromOneList) {
    RegisterGameEnums();
    ExpectRegisteredAsNamed<ItemType>();
    ExpectRegisteredAsNamed<ContainerType>();
    ExpectRegisteredAsNamed<ProductionType>();
    ExpectRegisteredAsNamed<CurrencyType>();
    ExpectRegisteredAsNamed<UpgradeType>();
    ExpectRegisteredAsNamed<GameSoundType>();
    // Names that reach save keys and content, letter for letter.
    EXPECT_STREQ(ToString(ContainerType::Production_Logs), "Production_Logs");
    EXPECT_STREQ(ToString(ProductionType::Conveyour), "Conveyour");
    EXPECT_STREQ(ToString(UITargetType::none), "none");
    EXPECT_EQ(static_cast<int>(ContainerType::Draw_Paper), 12);
    EXPECT_STREQ(ToString(static_cast<ItemType>(42)), "") << "a number outside the list has no name";
}

}  // namespace
