#pragma once

#include "Corvanta/DAMIntegrationType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Corvanta::Backend {

// Whether the user's account with an asset-library provider can be used.
enum class IntegrationsAccountState : int32_t {
    FetchingInfo = 0,
    LoggedIn = 1,
    Unavailable = 2,
};

// How a listing is ordered; PageSettings carries the values as plain numbers.
enum class PageSortOrder : int32_t {
    Ascending = 0,
    Descending = 1,
};

enum class PageSort : int32_t {
    Name = 0,
    Size = 1,
    Date = 2,
};

// One page of a listing: `page` counts from 1; the order is a PageSortOrder, the criterion a PageSort.
struct PageSettings {
    int32_t page = 1;
    int32_t pageSize = 8;
    int32_t sortOrder = 0;
    int32_t sortCriterion = 0;
};

// A file (type 0) or folder (type 1) of a library.
struct DAMItemEntity {
    int32_t type = 0;
    std::string id;
    std::string name;
    bool hasThumbnail = false;
    bool isPlayable = false;
    // ISO 8601.
    std::string createdAt;
    std::string modifiedAt;
    std::string description;
    std::string owner;
    int32_t sizeBytes = 0;
    std::map<std::string, std::string> properties;
};

// Where a page stands in its listing.
struct DAMPageEntity {
    int32_t totalItems = 0;
    int32_t page = 0;
    int32_t pageSize = 0;
};

struct DAMFolderEntity {
    std::string id;
    std::string name;
    std::vector<DAMItemEntity> items;
    // The folders from the outermost down to this one, itself last; only their ids and names are set.
    std::vector<DAMFolderEntity> path;
};

struct DAMProjectEntity {
    std::string id;
    std::string name;
    std::string rootFolderId;
};

// An asset-library account the user has connected.
struct IntegrationAccountEntity {
    std::string email;
    DAMIntegrationType type = DAMIntegrationType::Box;
};

// The signed-in user's connected asset-library accounts, as the service lists them now.
struct DAMAccountInfoEntity {
    std::vector<IntegrationAccountEntity> integrations;
};

} // namespace Corvanta::Backend
