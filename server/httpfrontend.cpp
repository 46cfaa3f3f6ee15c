/*
 * Maps HTTP routes on a cpp-httplib server to the API service, the request verifier and the linked
 * networks, and turns every answer into compact JSON or a small HTML page. API calls read their
 * bodies raw and parse them as a form or as multipart. They then verify the request's signature
 * while holding the database's recursive mutex, and call ApiService. A Host check runs before
 * routing. Picture and badge files, public pages, and JSON bodies for library-generated errors are
 * also served, and every request is logged.
 */
#include "server/httpfrontend.h"

#include "server/apiservice.h"
#include "server/boundedserver.h"
#include "server/database.h"
#include "server/externalnetworks.h"
#include "server/formbody.h"
#include "server/multipartform.h"
#include "server/requestverifier.h"
#include "server/serverlog.h"

#include <httplib.h>

#include <QFile>
#include <QJsonDocument>

#include <mutex>

namespace {

// The upload's text parts in the order the app signs them.
const char *const kUploadFields[] = {"name", "description", "geo_location_lat", "geo_location_long",
                                     "effect_filter_type", "image_source", "timestamp", "v", "appv", "pf",
                                     "cellid", "lac", "mnc", "mcc", "model", "manufacturer", "access_level"};
// Only share flags sent as exactly "true" are added, after the upload fields; "false" or any other
// value is left out of both the signed string and the fields.
const char *const kShareFields[] = {"share_on_twitter", "share_on_facebook", "share_on_tumblr",
                                    "share_on_flickr", "share_on_weibo", "share_on_vk",
                                    "share_on_dropbox", "share_on_gdrive", "share_on_picasa"};

void sendJson(httplib::Response &res, const ApiResult &result)
{
    res.status = result.status;
    // Status and body come from the ApiResult unchanged.
    res.set_content(QJsonDocument(result.body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

void sendError(httplib::Response &res, int status, ApiService::ErrorCode code, const QString &reason)
{
    sendJson(res, ApiService::error(status, code, reason));
}

std::string htmlEscape(const QString &text)
{
    // Escapes &, <, > and double quotes, so request-derived text can neither open tags nor leave
    // an attribute.
    return text.toHtmlEscaped().toStdString();
}

void sendPage(httplib::Response &res, const std::string &title, const std::string &content)
{
    // title and content are inserted as given, so each caller escapes any request text before
    // passing it.
    res.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                    "content=\"width=device-width\"><title>" + title + "</title></head><body style=\"font-family:"
                    "sans-serif;max-width:820px;margin:auto\">" + content + "</body></html>",
                    "text/html");
}

bool sendFile(httplib::Response &res, const QString &path, const char *contentType)
{
    QFile file(path);
    // An empty path counts the same as a missing or unreadable file.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // The whole file is read into memory and sent in one piece; the Cache-Control header lets
    // clients keep it for a day.
    const QByteArray data = file.readAll();
    res.set_content(data.constData(), static_cast<size_t>(data.size()), contentType);
    res.set_header("Cache-Control", "public, max-age=86400");
    return true;
}

bool isFormBody(const httplib::Request &req)
{
    const std::string type = req.get_header_value("Content-Type");
    // A missing type counts as a form. rfind at position 0 is a prefix test, so
    // "application/x-www-form-urlencoded; charset=utf-8" also passes.
    return type.empty() || type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

// Text from a request made safe for a log line: control characters, which
// could end the line and forge the next, and backslashes are escaped.
QString loggable(const std::string &text)
{
    QByteArray out;
    out.reserve(int(text.size()));
    for (const unsigned char c : text) {
        // For example, a newline 0x0a becomes "\x0a", 0x07 is padded to "\x07", and a backslash
        // becomes "\x5c", so an escape sequence sent in the request cannot pass for one made here.
        if (c < 0x20 || c == 0x7f || c == '\\')
            out += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
        else
            out += char(c);
    }
    return QString::fromUtf8(out);
}

// Reads a body raw (cpp-httplib neither parses nor limits it otherwise);
// on failure answers for it and returns false.
bool readBody(const httplib::ContentReader &reader, httplib::Response &res, std::string *body)
{
    // The sink never refuses data; the only limit is the payload maximum set in install.
    const bool complete = reader([body](const char *data, size_t length) {
        body->append(data, length);
        return true;
    });
    if (complete)
        return true;
    // A read that stopped with status 413 left on the response is reported as too large; any other
    // incomplete read, such as a dropped connection, is reported as unreadable.
    if (res.status == 413) {
        sendError(res, 413, ApiService::TooLarge,
                  QStringLiteral("The body is larger than %1 bytes").arg(HttpFrontend::kMaxBodyBytes));
    } else {
        sendError(res, 400, ApiService::InvalidParameter, QStringLiteral("The body could not be read"));
    }
    return false;
}

void sendRefusal(httplib::Response &res, const RequestVerifier::Outcome &outcome)
{
    // Verifier failures of 500 and up become ServerError and every other refusal NotAuthorised,
    // keeping the verifier's status and reason.
    sendError(res, outcome.status, outcome.status >= 500 ? ApiService::ServerError : ApiService::NotAuthorised,
              outcome.reason);
}

// The URL exactly as the client signed it.
QString signedUrl(const std::string &scheme, const httplib::Request &req)
{
    return QString::fromStdString(scheme + "://" + req.get_header_value("Host") + req.target);
}

} // namespace

// Keeps references only, so the database, service, verifier and networks must outlive this object
// and every server it installs into.
HttpFrontend::HttpFrontend(Database &db, ApiService &api, RequestVerifier &verifier, ExternalNetworks &networks)
    : m_db(db)
    , m_api(api)
    , m_verifier(verifier)
    , m_networks(networks)
{
}

void HttpFrontend::install(httplib::Server &server, const std::string &scheme)
{
    // Bodies over kMaxBodyBytes are refused while being read, and readBody then answers 413.
    server.set_payload_max_length(kMaxBodyBytes);
    // Runs before any route. signedUrl depends on Host, so a request without it never reaches
    // verification.
    server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &res) {
        if (req.get_header_value("Host").empty()) {
            sendError(res, 400, ApiService::InvalidParameter, QStringLiteral("The Host header is missing"));
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    installCatalogue(server, scheme);
    installSignIn(server, scheme);
    installNetworks(server, scheme);
    installFiles(server);
    installPages(server);
    installErrorAnswers(server, scheme);
}

void HttpFrontend::installCatalogue(httplib::Server &server, const std::string &scheme)
{
    // Bodies are read raw: uploads are split by MultipartForm.
    server.Post(R"(/v1/([A-Za-z_]+))", [this, scheme](const httplib::Request &req, httplib::Response &res,
                                                      const httplib::ContentReader &reader) {
        std::string body;
        // The body is read whole before the call name is checked, even for unknown calls.
        if (!readBody(reader, res, &body))
            return;
        const std::string name = req.matches[1];
        if (!ApiService::isKnownCall(name))
            return sendError(res, 404, ApiService::UnknownCall, QStringLiteral("Unknown call"));
        // picture_insert skips the form checks: its body is multipart, and its signature covers a
        // string rebuilt from the parts.
        if (name == "picture_insert")
            return upload(req, res, signedUrl(scheme, req), body);
        if (!isFormBody(req)) {
            return sendError(res, 415, ApiService::InvalidParameter,
                             QStringLiteral("The body must be application/x-www-form-urlencoded"));
        }
        const auto form = FormBody::parse(body);
        if (!form)
            return sendError(res, 400, ApiService::InvalidParameter, QStringLiteral("The body is not a valid form"));
        // Held across verification and the call, so the verifier's checks and the service's work
        // run with no other locked handler in between.
        std::lock_guard<std::recursive_mutex> lock(m_db.mutex());
        // A user is required unless allowsAnonymous accepts this call; the parsed form goes to the
        // service together with the user the verifier found.
        const auto outcome = m_verifier.verifyServiceRequest(signedUrl(scheme, req), req.get_header_value("Authorization"),
                                                             QString::fromUtf8(body.data(), int(body.size())),
                                                             !ApiService::allowsAnonymous(name));
        if (!outcome.ok)
            return sendRefusal(res, outcome);
        sendJson(res, m_api.call(name, *form, outcome.userId));
    });
}

void HttpFrontend::upload(const httplib::Request &req, httplib::Response &res, const QString &url,
                          const std::string &body)
{
    // Uses requestContentType because prepareRequest replaced the multipart header; an empty
    // boundary means the upload was not multipart/form-data.
    const std::string boundary = MultipartForm::boundaryOf(requestContentType(req));
    if (boundary.empty())
        return sendError(res, 400, ApiService::InvalidParameter, QStringLiteral("picture_insert takes multipart/form-data"));
    const auto form = MultipartForm::parse(body, boundary);
    if (!form)
        return sendError(res, 400, ApiService::InvalidParameter, QStringLiteral("The multipart body is malformed"));
    FormBody fields;
    std::string signedParameters;
    // Rebuilds the string the client signed: field=percent-encoded value pairs joined by '&' in
    // table order, with absent parts skipped. With only name "x" and access_level "1" present, it
    // is "name=x&access_level=1". Each signed part is also copied into fields.
    auto addSigned = [&](const char *field) {
        const MultipartForm::Part *part = form->part(field);
        if (!part)
            return;
        fields.add(field, part->content);
        if (!signedParameters.empty())
            signedParameters += '&';
        signedParameters += std::string(field) + "=" + FormBody::percentEncode(part->content);
    };
    for (const char *field : kUploadFields)
        addSigned(field);
    for (const char *field : kShareFields) {
        if (form->has(field) && form->part(field)->content == "true")
            addSigned(field);
    }
    // Not signed: a service that does not know it ignores it.
    if (const MultipartForm::Part *key = form->part("upload_key"))
        fields.add("upload_key", key->content);
    RequestVerifier::Outcome outcome;
    {
        std::lock_guard<std::recursive_mutex> lock(m_db.mutex());
        // Uploads always require a signed-in user.
        outcome = m_verifier.verifyServiceRequest(url, req.get_header_value("Authorization"),
                                                  QString::fromStdString(signedParameters), true);
    }
    if (!outcome.ok)
        return sendRefusal(res, outcome);
    // Decoding and resizing happen outside the database lock (the service
    // takes it for the rows only), so other requests do not wait for them.
    const MultipartForm::Part *picture = form->part("picture_file");
    // A missing picture_file reaches the service as an empty array.
    sendJson(res, m_api.uploadPicture(outcome.userId, fields,
                                      picture ? QByteArray::fromStdString(picture->content) : QByteArray()));
}

void HttpFrontend::installSignIn(httplib::Server &server, const std::string &scheme)
{
    // Shared by the sign-in, registration and anonymous reminder routes. The full body is only
    // checked to be a form; verifyBodySigned returns the part the signature covers, and only that
    // part is parsed and passed on, so unsigned parameters never reach the service.
    auto bodySigned = [this, scheme](const httplib::Request &req, httplib::Response &res, const std::string &body,
                                     auto &&answer) {
        if (!isFormBody(req)) {
            return sendError(res, 415, ApiService::InvalidParameter,
                             QStringLiteral("The body must be application/x-www-form-urlencoded"));
        }
        if (!FormBody::parse(body))
            return sendError(res, 400, ApiService::InvalidParameter, QStringLiteral("The body is not a valid form"));
        std::lock_guard<std::recursive_mutex> lock(m_db.mutex());
        std::string signedPart;
        const auto outcome = m_verifier.verifyBodySigned(signedUrl(scheme, req), body, &signedPart);
        if (!outcome.ok)
            return sendRefusal(res, outcome);
        sendJson(res, answer(*FormBody::parse(signedPart)));
    };
    // Sign-in with username and password; the answer carries the new token pair.
    server.Post("/api/oauth/access_token", [this, bodySigned](const httplib::Request &req, httplib::Response &res,
                                                              const httplib::ContentReader &reader) {
        std::string body;
        if (readBody(reader, res, &body))
            bodySigned(req, res, body, [this](const FormBody &params) { return m_api.signIn(params); });
    });
    server.Post("/api/oauth/user_register", [this, bodySigned](const httplib::Request &req, httplib::Response &res,
                                                               const httplib::ContentReader &reader) {
        std::string body;
        if (readBody(reader, res, &body))
            bodySigned(req, res, body, [this](const FormBody &params) { return m_api.registerUser(params); });
    });
    server.Post("/forgot_password.json", [this, scheme, bodySigned](const httplib::Request &req, httplib::Response &res,
                                                                    const httplib::ContentReader &reader) {
        std::string body;
        if (!readBody(reader, res, &body))
            return;
        // Without an Authorization header, the reminder is body-signed and anonymous (user 0,
        // e-mail required). With one, it is verified as a service request that must name a user,
        // and that user's own account gets the reminder.
        if (!req.has_header("Authorization")) {
            return bodySigned(req, res, body,
                              [this](const FormBody &params) { return m_api.remindPassword(params, 0); });
        }
        const auto form = FormBody::parse(body);
        if (!isFormBody(req) || !form)
            return sendError(res, 400, ApiService::InvalidParameter, QStringLiteral("The body is not a valid form"));
        std::lock_guard<std::recursive_mutex> lock(m_db.mutex());
        const auto outcome = m_verifier.verifyServiceRequest(signedUrl(scheme, req), req.get_header_value("Authorization"),
                                                             QString::fromUtf8(body.data(), int(body.size())), true);
        if (!outcome.ok)
            return sendRefusal(res, outcome);
        sendJson(res, m_api.remindPassword(*form, outcome.userId));
    });
}

void HttpFrontend::installNetworks(httplib::Server &server, const std::string &scheme)
{
    auto sendNetwork = [](httplib::Response &res, const ExternalNetworks::Answer &answer) {
        res.status = answer.status;
        // Location is set only for answers that carry one, such as redirects.
        if (!answer.location.empty())
            res.set_header("Location", answer.location);
        res.set_content(answer.body, answer.contentType.c_str());
    };
    // POST /ext/<network>/<rest> passes the lower-case network name, the path after it, the signed
    // URL and the Authorization header to ExternalNetworks.
    server.Post(R"(/ext/([a-z]+)(/.*))", [this, scheme, sendNetwork](const httplib::Request &req,
                                                                     httplib::Response &res) {
        std::lock_guard<std::recursive_mutex> lock(m_db.mutex());
        sendNetwork(res, m_networks.post(req.matches[1], req.matches[2], signedUrl(scheme, req),
                                         req.get_header_value("Authorization")));
    });
    // The GET form passes only the oauth_token query parameter to authorise, and no verification
    // happens in this handler.
    server.Get(R"(/ext/([a-z]+)(/.*))", [this, sendNetwork](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard<std::recursive_mutex> lock(m_db.mutex());
        sendNetwork(res, m_networks.authorise(req.matches[1], req.matches[2], req.get_param_value("oauth_token")));
    });
    server.Get(R"(/auth/([a-z]+)/?)", [](const httplib::Request &req, httplib::Response &res) {
        const QString network = QString::fromStdString(req.matches[1]);
        // Only lower-case letters can reach here, yet the name is still escaped.
        sendPage(res, "Linked", "<h1>" + htmlEscape(network) + " is linked</h1><p>Return to TAVIRO to finish.</p>");
    });
}

void HttpFrontend::installFiles(httplib::Server &server)
{
    // The code and size come from the path and the salt from the query; whatever path pictureFile
    // returns is read as is, and a failed read answers 404.
    server.Get(R"(/photos/([A-Za-z0-9]+)/([a-z]+))", [this](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard<std::recursive_mutex> lock(m_db.mutex());
        const QString file = m_api.pictureFile(QString::fromStdString(req.matches[1]),
                                               QString::fromStdString(req.matches[2]),
                                               QString::fromStdString(req.get_param_value("salt")));
        if (!sendFile(res, file, "image/jpeg"))
            sendError(res, 404, ApiService::NotFound, QStringLiteral("No such picture"));
    });
    // At most nine digits, so std::stoll cannot overflow: the largest id is 999999999. Only the
    // two size names are accepted.
    server.Get(R"(/badges/([0-9]{1,9})/(small|96x96))", [this](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard<std::recursive_mutex> lock(m_db.mutex());
        const QString file = m_api.badgeFile(std::stoll(req.matches[1]), QString::fromStdString(req.matches[2]));
        if (!sendFile(res, file, "image/png"))
            sendError(res, 404, ApiService::NotFound, QStringLiteral("No such badge"));
    });
}

void HttpFrontend::installPages(httplib::Server &server)
{
    server.Get(R"(/p/([A-Za-z0-9]+))", [this](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard<std::recursive_mutex> lock(m_db.mutex());
        const QJsonObject photo = m_api.publicPhoto(QString::fromStdString(req.matches[1]));
        // An empty object means no public photo has this code.
        if (photo.isEmpty())
            return sendError(res, 404, ApiService::NotFound, QStringLiteral("No such photo"));
        const QString caption = photo.value(QStringLiteral("name")).toString();
        // An empty caption falls back to a fixed title. Every value taken from the photo is
        // escaped, and love_count goes through toInt, so only a number is printed.
        sendPage(res, htmlEscape(caption.isEmpty() ? QStringLiteral("TAVIRO") : caption),
                 "<img style=\"width:100%\" src=\"" + htmlEscape(photo.value(QStringLiteral("image_url_large")).toString())
                     + "\"><h2>" + htmlEscape(caption) + "</h2><p>by " + htmlEscape(photo.value(QStringLiteral("username")).toString())
                     + " &middot; " + htmlEscape(photo.value(QStringLiteral("create_time")).toString()) + " UTC &middot; "
                     + std::to_string(photo.value(QStringLiteral("love_count")).toInt()) + " loves</p>");
    });
    // Touches no database, so it takes no lock; the name is escaped although the pattern already
    // limits it.
    server.Get(R"(/u/([A-Za-z0-9_]+))", [](const httplib::Request &req, httplib::Response &res) {
        sendPage(res, "TAVIRO", "<h1>" + htmlEscape(QString::fromStdString(req.matches[1])) + "</h1>"
                                "<p>Open TAVIRO on your phone to see this profile.</p>");
    });
    server.Get("/", [](const httplib::Request &, httplib::Response &res) {
        sendPage(res, "TAVIRO", "<h1>TAVIRO</h1><p>The stand-in photo service is running.</p>");
    });
}

void HttpFrontend::installErrorAnswers(httplib::Server &server, const std::string &scheme)
{
    server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        // Handlers that already wrote a body, including every JSON error above, keep it; only
        // statuses that arrive without a body get a JSON error here.
        if (!res.body.empty())
            return;
        // For example, 404 becomes UnknownCall with "Unknown path" and 413 becomes TooLarge. 503
        // becomes ServerError with "(HTTP 503)", and 405 becomes InvalidParameter with "The
        // request cannot be handled (HTTP 405)".
        const ApiService::ErrorCode code = res.status == 404 ? ApiService::UnknownCall
            : res.status == 413                               ? ApiService::TooLarge
            : res.status >= 500                               ? ApiService::ServerError
                                                              : ApiService::InvalidParameter;
        QString reason = QStringLiteral("The request cannot be handled (HTTP %1)").arg(res.status);
        if (res.status == 404)
            reason = QStringLiteral("Unknown path");
        else if (res.status == 413)
            reason = QStringLiteral("The body is larger than %1 bytes").arg(kMaxBodyBytes);
        else if (res.status == 400)
            reason = QStringLiteral("The request is malformed");
        sendJson(res, ApiService::error(res.status, code, reason));
    });
    // The exception itself is not inspected; the path is logged through loggable, and the client
    // gets a generic 500.
    server.set_exception_handler([](const httplib::Request &req, httplib::Response &res, std::exception_ptr) {
        qCWarning(lcServer).noquote() << "Handler failed for" << loggable(req.path);
        sendError(res, 500, ApiService::ServerError, QStringLiteral("Internal error"));
    });
    // Logs scheme, method, path and status for every request; method and path pass through
    // loggable, so request bytes cannot break the log line.
    server.set_logger([scheme](const httplib::Request &req, const httplib::Response &res) {
        qCInfo(lcServer).noquote() << QString::fromStdString(scheme) << loggable(req.method) << loggable(req.path)
                                   << res.status;
    });
}
