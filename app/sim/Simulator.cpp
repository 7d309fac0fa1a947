#include "app/sim/Simulator.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "app/ProgramRun.h"
#include "app/SceneAssembly.h"
#include "engine/core/Log.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/core/Game.h"
#include "framework/save/GeneralLoader.h"
#include "game/play/GameplayController.h"
#include "game/play/ScoreController.h"

namespace app::sim {

namespace {

/// The longest an attempt may take, in frames of game time: a level nobody finishes in 20 minutes is lost.
constexpr int kFrameLimit = 60 * 60 * 20;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

/// Where the attempts keep their save files: memory when the system offers it (a save is written at each
/// level's end), else the temporary folder.
std::string ScratchRoot() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path(ec).string();
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    int64_t attempt = -1;  // index into this shard's attempts
    AttemptResult result;
    size_t received = 0;
};

}  // namespace

AttemptResult PlayAttempt(std::unique_ptr<SceneAssembly> assembly, float skill, int level, uint64_t seed,
                          const std::string& dataDir) {
    using TarvelFramework::StatesType;
    Options o;
    o.headless = true;
    o.autoplay = skill;
    o.seed = seed;
    o.level = level;
    o.dataDir = dataDir;
    AttemptResult r;
    ProgramRun run(o, std::move(assembly));
    if (!run.Start()) return r;
    // The study is of the level, not of the first start's consent window or the walk from home.
    if (auto loader = TarvelFramework::Game::GeneralLoader()) loader->m_FirstTime = false;
    auto* manager = TarvelFramework::BaseGameManager::Instance();
    if (!manager) return r;
    // The gameplay listens to the level loads from its first frame on.
    run.Frame();
    const int started = run.frames();
    manager->ChangeState(StatesType::PLAYING_STATE);
    GameplayController* controller = run.assembly().world().arena.controller.Get();
    int spikes = 0, blocked = 0;
    if (controller)
        controller->Events().bubbleMet.Add([&spikes, &blocked](const Projectile&, BubbleContact contact) {
            if (contact == BubbleContact::Spike) ++spikes;
            if (contact == BubbleContact::Obstacle || contact == BubbleContact::BlockedPiece) ++blocked;
        });
    bool ended = false;
    while (!ended && run.frames() - started < kFrameLimit) {
        run.Frame();
        const auto* state = manager->CurrentState();
        if (!state) break;
        if (state->m_StateType == StatesType::LEVEL_COMPLETED_STATE) r.won = 1, ended = true;
        else if (state->m_StateType == StatesType::GAME_LOST_STATE) ended = true;
    }
    r.timedOut = ended ? 0 : 1;
    r.frames = run.frames() - started;
    const RunTally tally = run.assembly().world().tally ? *run.assembly().world().tally : RunTally{};
    r.throws = tally.throws;
    r.livesLost = tally.livesLost;
    r.waves = tally.wavesCompleted;
    r.powerUps = tally.bombsUsed + tally.slowdownsUsed;
    if (controller && controller->m_ScoreController) r.rainbows = controller->m_ScoreController->rainbowsHit();
    r.spikesHit = spikes;
    r.blockedHit = blocked;
    return r;
}

bool RunStudy(const Study& study, int jobs, bool progress, Table& table) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    auto proto = std::make_unique<SceneAssembly>();
    if (!proto->Preload()) return false;

    std::vector<int64_t> mine;
    for (int64_t k = 0; k < study.attempts(); ++k)
        if (k % study.shards == study.shard - 1) mine.push_back(k);
    std::vector<AttemptResult> results(mine.size());
    const std::string scratch = ScratchRoot();
    // Output not yet flushed would be written again by every fork. Nothing in this process may have started a
    // thread by now either (a scene, the file writer): a fork keeps only the thread that forked, and an
    // attempt would wait for ever on a writer whose thread it does not have.
    std::fflush(stdout);
    std::fflush(stderr);

    std::vector<Worker> running;
    size_t next = 0, done = 0;
    bool failed = false;
    const double start = Now();
    double lastReport = 0;
    int64_t framesPlayed = 0;
    auto report = [&](bool last) {
        if (!progress) return;
        const double now = Now();
        if (!last && now - lastReport < 0.25) return;
        lastReport = now;
        const double elapsed = std::max(1e-6, now - start);
        std::fprintf(stderr, "\rsim: %zu/%zu attempts, %.1f s, %.0fx real time   %s", done, mine.size(), elapsed,
                     double(framesPlayed) / 60.0 / elapsed, last ? "\n" : "");
        std::fflush(stderr);
    };

    while ((next < mine.size() || !running.empty()) && !failed) {
        while (running.size() < size_t(std::max(1, jobs)) && next < mine.size()) {
            int fds[2];
            if (pipe(fds) != 0) {
                std::perror("ringshot sim: pipe");
                failed = true;
                break;
            }
            const int64_t k = mine[next];
            int skillIndex = 0, level = 0, run = 0;
            study.Decode(k, skillIndex, level, run);
            const float skill = study.skills[size_t(skillIndex)];
            const pid_t pid = fork();
            if (pid < 0) {
                std::perror("ringshot sim: fork");
                close(fds[0]);
                close(fds[1]);
                failed = true;
                break;
            }
            if (pid == 0) {
                close(fds[0]);
                const std::string dir = scratch + "/ringshot-sim-" + std::to_string(getpid());
                const AttemptResult r = PlayAttempt(std::move(proto), skill, level, study.AttemptSeed(skill, level, run), dir);
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
                // The attempt's scene and the rest of this copy of the program go with the process.
                _exit(WriteAll(fds[1], &r, sizeof r) ? 0 : 3);
            }
            close(fds[1]);
            Worker w;
            w.pid = pid;
            w.fd = fds[0];
            w.attempt = int64_t(next);
            running.push_back(w);
            ++next;
        }
        if (running.empty()) break;
        std::vector<pollfd> polls;
        for (const Worker& w : running) polls.push_back({w.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), 250) < 0 && errno != EINTR) {
            std::perror("ringshot sim: poll");
            failed = true;
            break;
        }
        for (size_t i = running.size(); i-- > 0;) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = running[i];
            const ssize_t n = read(w.fd, reinterpret_cast<char*>(&w.result) + w.received, sizeof w.result - w.received);
            if (n > 0) {
                w.received += size_t(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // End of the pipe: the attempt's process is done.
            close(w.fd);
            int status = 0;
            waitpid(w.pid, &status, 0);
            if (w.received != sizeof w.result || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                int skillIndex = 0, level = 0, run = 0;
                study.Decode(mine[size_t(w.attempt)], skillIndex, level, run);
                std::fprintf(stderr, "\nringshot sim: the attempt of level %d, skill %.2f, run %d failed (%s %d)\n", level,
                             study.skills[size_t(skillIndex)], run, WIFSIGNALED(status) ? "signal" : "status",
                             WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
                failed = true;
            } else {
                results[size_t(w.attempt)] = w.result;
                framesPlayed += w.result.frames;
            }
            ++done;
            running.erase(running.begin() + std::ptrdiff_t(i));
        }
        report(false);
    }
    for (Worker& w : running) {
        kill(w.pid, SIGKILL);
        close(w.fd);
        waitpid(w.pid, nullptr, 0);
    }
    report(true);
    if (failed) return false;

    // Rows in study order; attempts folded in the order of the study, whatever order they finished in.
    std::map<std::pair<int, int>, size_t> rowOf;
    table.clear();
    for (size_t i = 0; i < mine.size(); ++i) {
        int skillIndex = 0, level = 0, run = 0;
        study.Decode(mine[i], skillIndex, level, run);
        auto key = std::make_pair(skillIndex, level);
        if (!rowOf.count(key)) {
            rowOf[key] = table.size();
            LevelRow row;
            row.skill = study.skills[size_t(skillIndex)];
            row.level = level;
            table.push_back(row);
        }
        table[rowOf[key]].Add(results[i]);
    }
    return true;
}

}  // namespace app::sim
