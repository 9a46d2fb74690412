/*
 * Checks COM initialisation on two levels: first the result codes and join count of CoInitializeEx
 * and CoUninitialize, then CComInitiator, which makes one initialisation and undoes it at the end
 * of its scope. The apartment belongs to the thread, so cases sharing a thread would see each
 * other's joins. Trace texts are compared word for word, and one case also fixes their source,
 * line and level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "CGIClient/cgiHarbor/support/trace_capture.h"
#include "com/co_initialize.h"
#include "com/com_initiator.h"
#include "os/com_apartment.h"

namespace {

// Each case runs on a fresh thread, so it starts outside any apartment.
void onFreshThread(const std::function<void()>& body) { std::thread(body).join(); }

TEST(CoInitializeEx, GivesTheWindowsResultTable) {
    onFreshThread([] {
        struct Step {
            int model;  // -1: CoUninitialize
            HRESULT expected;
            unsigned count;
        };
        // Joining again with the same model gives S_FALSE and still counts; asking for the other
        // model is refused and adds nothing. The model can change only once the count is back at
        // 0, which is why the apartment-threaded step succeeds after two uninitialise steps.
        const Step steps[] = {
            {COINIT_MULTITHREADED, S_OK, 1},
            {COINIT_MULTITHREADED, S_FALSE, 2},
            {COINIT_APARTMENTTHREADED, RPC_E_CHANGED_MODE, 2},
            {-1, S_OK, 1},
            {-1, S_OK, 0},
            {COINIT_APARTMENTTHREADED, S_OK, 1},
            {COINIT_MULTITHREADED, RPC_E_CHANGED_MODE, 1},
            {-1, S_OK, 0},
            {-1, S_OK, 0},  // an unbalanced uninitialise changes nothing
        };
        // The steps build on one another, so their order matters. CoUninitialize returns nothing,
        // so for a step of -1 only the count is checked.
        for (const Step& step : steps) {
            if (step.model < 0)
                CoUninitialize();
            else
                EXPECT_EQ(CoInitializeEx(nullptr, step.model), step.expected) << step.model;
            EXPECT_EQ(OS::apartmentJoinCount(), step.count);
        }
    });
}

TEST(CoInitializeEx, EachThreadHasItsOwnApartment) {
    onFreshThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        // The outer thread is still multithreaded here. State shared by the whole process would
        // give RPC_E_CHANGED_MODE instead of S_OK.
        onFreshThread([] { EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK); });
        CoUninitialize();
    });
}

TEST(CComInitiator, BalancesItsOwnInitialisation) {
    onFreshThread([] {
        TraceCapture trace;
        {
            UTIL::CComInitiator com(COINIT_APARTMENTTHREADED, false);
            EXPECT_EQ(com.GetResult(), S_OK);
            EXPECT_TRUE(com.IsInitialized());
            EXPECT_EQ(OS::apartmentJoinCount(), 1u);
            // S_FALSE is a success that must be balanced too: the two destructors take the count
            // from 2 back to 0.
            UTIL::CComInitiator nested(COINIT_APARTMENTTHREADED, false);
            EXPECT_EQ(nested.GetResult(), S_FALSE);
            EXPECT_EQ(OS::apartmentJoinCount(), 2u);
        }
        EXPECT_EQ(OS::apartmentJoinCount(), 0u);
        EXPECT_TRUE(trace.texts().empty());
    });
}

TEST(CComInitiator, KeepsAnotherModelWithoutForceChange) {
    onFreshThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        TraceCapture trace;
        {
            UTIL::CComInitiator com(COINIT_APARTMENTTHREADED, false);
            EXPECT_EQ(com.GetResult(), RPC_E_CHANGED_MODE);
            EXPECT_FALSE(com.IsInitialized());
        }
        // The refused object made no join, so it must not undo one. The remaining join is the one
        // made at the start of the test.
        EXPECT_EQ(OS::apartmentJoinCount(), 1u);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE) << "still multithreaded";
        // RPC_E_CHANGED_MODE is 0x80010106, printed as a signed number, and model 2 is
        // COINIT_APARTMENTTHREADED. The last text comes from the end of the object's scope, so the
        // block must close before the comparison.
        const std::vector<std::string> expected = {
            "UTIL::CComInitiator::Initialize - CoInitializeEx failed due to the thread model change "
            "(RPC_E_CHANGED_MODE) with COM error code: [-2147417850].",
            "UTIL::CComInitiator::Initialize - Keep the original thread model.",
            "UTIL::CComInitiator::Initialize - CoInitializeEx failed with COM error code: [-2147417850].",
            "UTIL::CComInitiator::CComInitiator - Failed to initiate CComInitiator with thread model: [2] "
            "m_bInitialize: [0] result: [-2147417850].",
            "UTIL::CComInitiator::DeInitialize - Due to CoInitializeEx failed, skip to call CoUninitialize.",
        };
        EXPECT_EQ(trace.texts(), expected);
        std::vector<int> lines, levels;
        for (const auto& entry : trace.entries()) {
            lines.push_back(entry.line);
            levels.push_back(entry.level);
            EXPECT_EQ(entry.source, "ut_InitCOM");
        }
        // Both lists follow the order of the five texts above.
        EXPECT_EQ(lines, (std::vector<int>{128, 136, 146, 57, 173}));
        EXPECT_EQ(levels, (std::vector<int>{69, 69, 69, 68, 68}));
    });
}

TEST(CComInitiator, ForceChangeTakesOverASingleEarlierInitialisation) {
    onFreshThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        TraceCapture trace;
        // With one earlier join, a single undo frees the thread, so the change succeeds without
        // any "try again" text.
        UTIL::CComInitiator com(COINIT_APARTMENTTHREADED, true);
        EXPECT_EQ(com.GetResult(), S_OK);
        EXPECT_TRUE(com.IsInitialized());
        const std::vector<std::string> expected = {
            "UTIL::CComInitiator::Initialize - CoInitializeEx failed due to the thread model change "
            "(RPC_E_CHANGED_MODE) with COM error code: [-2147417850].",
            "UTIL::CComInitiator::Initialize - Force to change thread model to: [2].",
            "UTIL::CComInitiator::ChangeThreadModel - Thread model change successfully.",
        };
        EXPECT_EQ(trace.texts(), expected);
        // The earlier multithreaded join was given up in the takeover, so undoing the object's own
        // join leaves 0 and the test has nothing else to balance.
        com.Uninitialize();
        EXPECT_EQ(OS::apartmentJoinCount(), 0u);
    });
}

TEST(CComInitiator, ForceChangeGivesUpAfterTenTries) {
    onFreshThread([] {
        // One join more than the number of tries: each try undoes one, and 11 - 10 = 1 still holds
        // the thread to the old model.
        for (int i = 0; i < 11; ++i)
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        TraceCapture trace;
        {
            UTIL::CComInitiator com(COINIT_APARTMENTTHREADED, true);
            EXPECT_EQ(com.GetResult(), RPC_E_CHANGED_MODE);
            EXPECT_FALSE(com.IsInitialized());
        }
        EXPECT_EQ(OS::apartmentJoinCount(), 1u) << "ten of the eleven earlier initialisations were undone";
        auto texts = trace.texts();
        // Two texts come before the tries, the tries fill indexes 2 to 11 and count from 0, and
        // three texts follow from index 12.
        ASSERT_EQ(texts.size(), 2u + 10u + 3u);
        EXPECT_EQ(texts[2], "UTIL::CComInitiator::ChangeThreadModel - Thread model change failed, try again, retry "
                            "times: [0].");
        EXPECT_EQ(texts[11], "UTIL::CComInitiator::ChangeThreadModel - Thread model change failed, try again, retry "
                             "times: [9].");
        EXPECT_EQ(texts[12],
                  "UTIL::CComInitiator::Initialize - CoInitializeEx failed with COM error code: [-2147417850].");
    });
}

TEST(CComInitiator, ForceAdjustEndsItsScopeAndStartsAnother) {
    onFreshThread([] {
        TraceCapture trace;
        UTIL::CComInitiator com(COINIT_MULTITHREADED, false);
        // The object's own multithreaded join has to go first; while it stands, the other model
        // would be refused.
        EXPECT_EQ(com.ForceAdjustThreadModel(COINIT_APARTMENTTHREADED, false), S_OK);
        EXPECT_EQ(com.GetResult(), S_OK);
        // S_FALSE proves that the thread is now apartment-threaded, since a thread left
        // multithreaded would answer RPC_E_CHANGED_MODE. This probe adds a join of its own, which
        // the next line undoes.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
        CoUninitialize();
        EXPECT_EQ(trace.texts(), (std::vector<std::string>{
                                     "UTIL::CComInitiator::ForceAdjustThreadModel - Initiate with thread model: [2] "
                                     "result: [0]."}));
    });
}

}  // namespace
