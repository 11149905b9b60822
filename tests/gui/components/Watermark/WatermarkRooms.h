#pragma once

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Testing.h>

#include <string>

// Demo rooms for the watermarks: one whose service issues an image for ten minutes, one that refuses
// it, one that issues none.
inline void LoadWatermarkRooms()
{
    Corvanta::Testing::LoadDemoDataJson(R"({"latencyMs": 0, "rooms": [
        {"id": "room-issued", "name": "Issued", "features": [5, 6], "watermark": {"expiresInSeconds": 600}},
        {"id": "room-refused", "name": "Refused", "features": [6],
         "watermark": {"refusal": {"message": "viewer not enrolled", "code": "watermark_refused", "status": 403}}},
        {"id": "room-plain", "name": "Plain", "features": [6]}]})");
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
}
