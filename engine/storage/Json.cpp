/*
 * Stores the message unless error is null; FromJson returns its false directly.
 */
#include "engine/storage/Json.h"

namespace engine::json_detail {

bool ReportFromJsonFailure(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace engine::json_detail
