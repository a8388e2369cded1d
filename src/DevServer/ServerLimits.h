// Limits that keep a script from earning more than the fastest honest player and from
// flooding the server: the pace of the reward model, daily caps per player, request rates
// and the bounds of stored reports. Every value is a setting of ServerOptions (`limits`);
// 0 switches that one limit off. docs/devserver.md lists the defaults and the honest
// maximum per hour they give.
#pragma once

#include <cstdint>

namespace devserver {

struct ServerLimits {
    // ---- the pace of play ----
    // A merge takes at least this long; game-process steps beyond the time that passed since
    // the player's previous accepted step (plus the burst) are refused.
    int64_t mergeIntervalMs = 500;
    int mergeBurst = 20;
    // A melon pass (game process 1) needs this many accepted steps since the last one: the
    // game sends it on every n-th counted merge (its `getMelonInterval`, 20).
    int melonPassMerges = 20;
    // Cash envelopes: the game offers one when more than its `popInterval` (15 s) passed.
    int64_t envelopeIntervalMs = 15 * 1000;
    int envelopeBurst = 2;

    // ---- daily caps per player (UTC day) ----
    int processStepsPerDay = 30000;
    int melonPassesPerDay = 1500;
    int slotSpinsPerDay = 600;
    int envelopesPerDay = 1000;
    int scratchClaimsPerDay = 300;
    int onlineRewardsPerDay = 720;
    int offlineRewardsPerDay = 24;
    int cashOutsPerDay = 3;

    // ---- request rates (per minute, with a burst) ----
    int messagesPerAddressPerMinute = 3000;
    int messageAddressBurst = 300;
    int messagesPerPlayerPerMinute = 300;
    int messagePlayerBurst = 100;
    // Players created per client address: `newPlayersPerAddressPerHour` at once, then one
    // every hour / that number.
    int newPlayersPerAddressPerHour = 10;

    // ---- report, track and error endpoints ----
    int64_t reportLoginMaxBytes = 16 * 1024;
    int64_t reportBatchMaxBytes = 512 * 1024;
    int64_t trackEventMaxBytes = 16 * 1024;
    int64_t errorReportMaxBytes = 64 * 1024;
    int reportsPerDevicePerMinute = 60;
    int reportDeviceBurst = 60;
    int reportsPerAddressPerMinute = 600;
    int reportAddressBurst = 120;
    // Stored reports are dropped oldest first past any of these.
    int64_t reportRetentionMs = 7LL * 24 * 60 * 60 * 1000;
    int64_t maxStoredReports = 100000;
    int64_t maxStoredReportBytes = 256LL * 1024 * 1024;

    // Every limit off (load tests and benchmarks that drive one path as fast as they can).
    static ServerLimits Unlimited() {
        ServerLimits l;
        l.mergeIntervalMs = 0;
        l.melonPassMerges = 0;
        l.envelopeIntervalMs = 0;
        l.processStepsPerDay = l.melonPassesPerDay = l.slotSpinsPerDay = l.envelopesPerDay = 0;
        l.scratchClaimsPerDay = l.onlineRewardsPerDay = l.offlineRewardsPerDay = 0;
        l.cashOutsPerDay = 0;
        l.messagesPerAddressPerMinute = l.messagesPerPlayerPerMinute = 0;
        l.newPlayersPerAddressPerHour = 0;
        l.reportsPerDevicePerMinute = l.reportsPerAddressPerMinute = 0;
        return l;
    }
};

}  // namespace devserver
