#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/characters/AIFixture.h"
#include "game/characters/CageEffect.h"
#include "game/characters/HiderAIController.h"
#include "game/characters/SeekerAIController.h"

namespace peekaboo::testing {
namespace {

// Computer walkers among other characters: wherever they are sent, they get there or give up and
// go on with their round, and nobody walks into a caught hider's cage.
struct Walk {
    Vec3 from;
    Vec3 to;
};

struct Crowding {
    std::string name;
    std::vector<Vec3> caged;     // caught computer hiders
    std::vector<Vec3> standing;  // computer hiders resting at their points
    std::vector<Walk> hiders;    // computer hiders sent somewhere
    std::vector<Walk> seeker;    // the computer seeker, if sent somewhere
};

void PrintTo(const Crowding& c, std::ostream* os) {
    *os << c.name;
}

class WalkerArrival : public AITest, public ::testing::WithParamInterface<Crowding> {
  protected:
    void SetUp() override {
        AITest::SetUp();
        // Far away, so the patrol that follows an arrival leads off the scene of the test.
        SetHidePoints({{-10, 0, -10}, {-10, 0, -12}, {-12, 0, -10}});
    }

    HiderAIController& AddHider(const Vec3& at) {
        Hider& hider = MakeHider(at);
        NavAgent& agent = hider.sceneObject().AddComponent<NavAgent>();
        HiderAIController& ai = hider.sceneObject().AddComponent<HiderAIController>();
        ai.Setup(hider, agent);
        hider.canRescueOthers = false;
        return ai;
    }
};

TEST_P(WalkerArrival, ArrivesOrMovesOnAndKeepsOutOfCages) {
    const Crowding& c = GetParam();
    std::vector<Hider*> caged;
    for (const Vec3& at : c.caged)
        caged.push_back(AddHider(at).hider.Get());
    std::vector<HiderAIController*> standing;
    for (const Vec3& at : c.standing)
        standing.push_back(&AddHider(at));
    std::vector<HiderAIController*> walkers;
    for (const Walk& w : c.hiders)
        walkers.push_back(&AddHider(w.from));
    SeekerAIController* seekerAi = nullptr;
    if (!c.seeker.empty()) {
        Seeker& seeker = MakeSeeker(c.seeker[0].from);
        NavAgent& agent = seeker.sceneObject().AddComponent<NavAgent>();
        seekerAi = &seeker.sceneObject().AddComponent<SeekerAIController>();
        seekerAi->Setup(seeker, agent);
        // Nothing but the walk: no hearing, no catching.
        seeker.hearDistance = 0.0f;
        seeker.catchDistance = 0.0f;
    }
    StartMatch();
    for (Hider* h : caged)
        h->GetCaught();
    for (HiderAIController* ai : standing) {
        ai->navMeshAgent->ResetPath();
        ai->ToIdleState();
        ai->idleTime = 100.0f;
    }
    for (size_t i = 0; i < walkers.size(); ++i)
        ASSERT_TRUE(walkers[i]->navMeshAgent->SetDestination(c.hiders[i].to));
    if (seekerAi) seekerAi->Seek(c.seeker[0].to);

    std::vector<Vec3> cagedAt;
    for (Hider* h : caged)
        cagedAt.push_back(h->transform().position());
    // Each walker's walk ends once: it stands (then goes on with its round elsewhere).
    std::vector<bool> ended(walkers.size() + 1, false);
    const auto still = [&] {
        bool all = true;
        for (size_t i = 0; i < walkers.size(); ++i) {
            ended[i] = ended[i] || walkers[i]->hider->state != Hider::State::Move;
            all = all && ended[i];
        }
        ended.back() = ended.back() || !seekerAi || seekerAi->seeker->state != Seeker::State::Seek;
        return all && ended.back();
    };
    // Within 0.65 of a cage's centre a walker (radius 0.1) would have its body in the bars.
    const float keepOut = CageEffect::kRadius + 0.1f - 0.02f;
    float nearest = 1e9f;
    double t = 0.0;
    for (; t < 4.0 && !still(); t += 0.02) {
        Step();
        std::vector<const Transform*> bodies;
        for (HiderAIController* ai : walkers)
            bodies.push_back(&ai->hider->transform());
        if (seekerAi) bodies.push_back(&seekerAi->seeker->transform());
        for (const Vec3& cage : cagedAt) {
            for (const Transform* body : bodies) {
                const Vec3 d = body->position() - cage;
                nearest = std::min(nearest, glm::length(Vec2(d.x, d.z)));
            }
        }
    }
    EXPECT_TRUE(still()) << "a walker is still on its way after 4 s";
    if (!cagedAt.empty()) {
        EXPECT_GE(nearest, keepOut);
    }
    for (size_t i = 0; i < caged.size(); ++i)
        EXPECT_LT(glm::distance(caged[i]->transform().position(), cagedAt[i]), 1e-3f) << "a cage moved";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkerArrival,
    ::testing::Values(
        Crowding{"SeekerToAPointBesideACage", {{6, 0, 0}}, {}, {}, {{{2, 0, 0.3f}, {6.7f, 0, 0.5f}}}},
        Crowding{"SeekerToAPointInsideACage", {{6, 0, 0}}, {}, {}, {{{2, 0, 0}, {6.2f, 0, 0.1f}}}},
        Crowding{"SeekerPastTwoCages", {{6, 0, 0.5f}, {6, 0, -0.6f}}, {}, {}, {{{2, 0, 0}, {9, 0, 0}}}},
        Crowding{"HiderToAPointOnARestingHider", {}, {{6, 0, 4}}, {{{2, 0, 4}, {6.05f, 0, 4}}}, {}},
        Crowding{"HidersToPointsCloseTogether",
                 {},
                 {},
                 {{{4, 0, -4}, {0.1f + 4, 0, -1.46f}}, {{4, 0, 2}, {-0.1f + 4, 0, -1.46f}}},
                 {}},
        Crowding{"HidersHeadOnInTheDoor", {}, {}, {{{-3, 0, 10}, {3, 0, 10}}, {{3, 0, 10}, {-3, 0, 10}}}, {}},
        Crowding{"HiderBesideACageWithTheSeekerComing",
                 {{6, 0, -4}},
                 {},
                 {{{2, 0, -4}, {6.8f, 0, -4}}},
                 {{{2, 0, -3.5f}, {6.5f, 0, -3.3f}}}}),
    [](const ::testing::TestParamInfo<Crowding>& info) { return info.param.name; });

}  // namespace
}  // namespace peekaboo::testing
