/*
 * Checks that adoptRef takes over a new object's initial reference without adding one, and that
 * the last RefPtr frees it.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

class Counted : public engine::Ref {
public:
    explicit Counted(bool& gone) : gone_(gone) {}
    ~Counted() override { gone_ = true; }

private:
    // Must outlive the object, since the destructor writes through it.
    bool& gone_;
};

TEST(AdoptRefTest, TheAdoptingPointerIsTheOnlyOwnerAndFreesTheObject) {
    bool gone = false;
    {
        engine::RefPtr<Counted> held = engine::adoptRef(new Counted(gone));
        EXPECT_EQ(held->getReferenceCount(), 1u);
        engine::RefPtr<Counted> second = held;
        EXPECT_EQ(held->getReferenceCount(), 2u);
    }
    EXPECT_TRUE(gone);
    EXPECT_FALSE(engine::adoptRef<Counted>(nullptr));
}

}  // namespace
