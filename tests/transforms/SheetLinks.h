/*
 * Builds the links that connect a try-it sheet to the transform API and to the error lines of
 * TransformFlow, without a flow or a pill.
 */
#pragma once

#include "service/ServerClient.h"
#include "transforms/TransformApi.h"
#include "transforms/TransformFlow.h"
#include "transforms/TransformSheetModel.h"

namespace vq::test {

// A try-it sheet's calls on the service client the test installed (test::ServiceTest).
inline TransformSheetModel::Links serviceSheetLinks()
{
    TransformSheetModel::Links l;
    // The shared client is looked up at each call, so a client swapped afterwards is the one used.
    l.proofread = [](QString text, CancelToken token) {
        return TransformApi::proofread(ServerClient::shared(), std::move(text), std::move(token));
    };
    l.transform = [](QString text, TransformKind kind, CancelToken token) {
        return TransformApi::transform(ServerClient::shared(), std::move(text), kind, std::move(token));
    };
    l.errorMessage = &TransformFlow::errorMessageFor;
    return l;
}

} // namespace vq::test
