/*
 * Brings the archive's branch in line with a remote's in one pass. Run commits what lies
 * unrecorded in the folder and points "origin" at the address. It then fetches and either takes
 * the remote tip as it is, fast-forwards, or builds a two-parent merge commit in memory, and
 * pushes the branch back. Every libgit2 callback reads its state through the thread-local t_state,
 * which Callbacks() refills with pointers to this object's members before each connection, so the
 * fetch and the push share the login found and whether the user typed it. Failures go through
 * Fail(), which fills the SyncOutcome and returns false; each step returns early on false.
 */
#include "history/ArchiveSync.h"

#include "archive/FileNames.h"
#include "history/CredentialHelpers.h"
#include "history/HistoryLog.h"

#include <QDir>

namespace {

// Gives the full name of the branch HEAD points at, such as "refs/heads/main", even when that
// branch has no commit yet; empty when HEAD cannot be read or is detached (a direct reference).
QByteArray BranchOfHead(git_repository *repository)
{
    git_reference *head = nullptr;
    if (git_reference_lookup(&head, repository, "HEAD") < 0)
        return {};
    GitReferenceHandle owned(head);
    if (git_reference_type(head) != GIT_REFERENCE_SYMBOLIC)
        return {};
    return QByteArray(git_reference_symbolic_target(head));
}

// Peels through "^{commit}" so a tag also yields its commit; a null handle when the name resolves
// to nothing, as for a branch with no commits or a remote branch never fetched.
GitCommitHandle CommitOf(git_repository *repository, const QByteArray &reference)
{
    git_object *object = nullptr;
    if (git_revparse_single(&object, repository, (reference + "^{commit}").constData()) < 0)
        return {};
    return GitCommitHandle(reinterpret_cast<git_commit *>(object));
}

// The values of credential.helper in the order Git reads them; an empty value drops the ones before it.
QStringList ConfiguredHelpers(git_repository *repository)
{
    QStringList helpers;
    git_config *config = nullptr;
    // A snapshot gives one fixed view of all configuration levels while the entries are walked.
    if (git_repository_config_snapshot(&config, repository) < 0)
        return helpers;
    GitConfigHandle owned(config);
    git_config_iterator *iterator = nullptr;
    if (git_config_multivar_iterator_new(&iterator, config, "credential.helper", nullptr) < 0)
        return helpers;
    git_config_entry *entry = nullptr;
    // With the values "store", "" and "mine" in that order the loop ends with only "mine".
    while (git_config_next(&entry, iterator) == 0) {
        const QString value = QString::fromUtf8(entry->value).trimmed();
        if (value.isEmpty())
            helpers.clear();
        else
            helpers.append(value);
    }
    git_config_iterator_free(iterator);
    return helpers;
}

// Pointers into the ArchiveSync running the connection, because a callback gets only a void
// payload; through them the callbacks read its settings and write back the login outcome and any
// push refusal.
struct CallbackState
{
    git_repository *Repository;
    const std::atomic_bool *Cancel;
    std::function<void(int, int)> *Progress;
    ArchiveSync::LoginPrompt *AskLogin;
    int *Attempts;
    SyncProblem *LoginProblem; // LoginNeeded or LoginRefused once the callback gave up
    QString *LoginUrl;         // the address a login was asked for
    bool *UserLogin;           // the login given is the one the user typed
    std::optional<HelperCredential> *Given;
    QString *PushRejected;
};

int TransferProgress(const git_indexer_progress *stats, void *payload)
{
    auto *state = static_cast<CallbackState *>(payload);
    if (*state->Progress)
        (*state->Progress)(int(stats->received_objects), int(stats->total_objects));
    // Returning GIT_EUSER makes libgit2 stop the transfer and fail the fetch with that code, which
    // is how the cancel flag reaches it.
    return state->Cancel->load() ? GIT_EUSER : 0;
}

int PushProgress(unsigned int current, unsigned int total, size_t, void *payload)
{
    auto *state = static_cast<CallbackState *>(payload);
    if (*state->Progress)
        (*state->Progress)(int(current), int(total));
    // The same cancel rule for the push's upload.
    return state->Cancel->load() ? GIT_EUSER : 0;
}

// SSH through the agent, https through the user's Git credential helpers, else through the user's answer;
// the program never keeps or writes a password or a key itself.
int Credentials(git_credential **out, const char *url, const char *userFromUrl, unsigned int allowed, void *payload)
{
    auto *state = static_cast<CallbackState *>(payload);
    // Each connection gets three tries: libgit2 calls back after every refused login, and the
    // fourth call ends with LoginRefused instead of asking forever.
    if (++*state->Attempts > 3) {
        *state->LoginProblem = SyncProblem::LoginRefused;
        return GIT_EUSER;
    }
    // SSH keys come only from the running agent; with no user in the URL the name "git" is used.
    if (allowed & GIT_CREDENTIAL_SSH_KEY)
        return git_credential_ssh_key_from_agent(out, userFromUrl ? userFromUrl : "git");
    if (allowed & GIT_CREDENTIAL_USERPASS_PLAINTEXT) {
        QUrl address(QString::fromUtf8(url));
        if (userFromUrl)
            address.setUserName(QString::fromUtf8(userFromUrl));
        // The login that worked for the fetch, or the helpers' answer, first; once it was refused, or when
        // there is none, the user's.
        std::optional<HelperCredential> found = *state->Attempts == 1 ? *state->Given : std::nullopt;
        // On the first try with no earlier login the helpers are asked; their answer is marked as
        // not the user's, so Run will not store it back.
        if (*state->Attempts == 1 && !found) {
            found = AskCredentialHelpers(ConfiguredHelpers(state->Repository), address);
            *state->UserLogin = false;
        }
        // Reached on later tries, or when no helper knew the address; UserLogin records whether
        // the user gave one, so only a typed login is stored after the sync.
        if (!found && *state->AskLogin) {
            found = (*state->AskLogin)(address);
            *state->UserLogin = found.has_value();
        }
        *state->LoginUrl = address.toString(QUrl::RemovePassword);
        if (found) {
            *state->Given = found;
            return git_credential_userpass_plaintext_new(out, found->UserName.toUtf8().constData(),
                                                         found->Password.toUtf8().constData());
        }
        // A login tried and refused, with no other to try, is refused; none at all is still needed.
        *state->LoginProblem = *state->Given ? SyncProblem::LoginRefused : SyncProblem::LoginNeeded;
        return GIT_EUSER;
    }
    // Some transports first ask only for a user name; the same "git" default applies.
    if (allowed & GIT_CREDENTIAL_USERNAME)
        return git_credential_username_new(out, userFromUrl ? userFromUrl : "git");
    // GIT_PASSTHROUGH tells libgit2 this callback has no credential of the kinds allowed.
    return GIT_PASSTHROUGH;
}

int PushUpdate(const char *reference, const char *status, void *payload)
{
    // A non-null status is the server's reason for refusing that reference; Push checks the text
    // after git_remote_push returns, so a refused update fails the sync even when the call itself
    // succeeded.
    if (status)
        *static_cast<CallbackState *>(payload)->PushRejected =
            QString::fromUtf8(reference) + QStringLiteral(": ") + QString::fromUtf8(status);
    return 0;
}

// One per thread, so syncs on different threads never share it; on one thread each Callbacks()
// call overwrites it, and its pointers hold only while the ArchiveSync that filled it exists.
thread_local CallbackState t_state;

// A blob is checked out (and merged) whole in memory: one over the limit stops the sync before that, named.
struct OversizeWalk
{
    git_odb *Odb;
    qint64 Limit;
    // The path of the first blob over Limit, as "dir/sub/name"; stays empty when there is none.
    QByteArray Found;
};

// root is the folder of the entry with its trailing slash, empty at the top, so root plus the
// entry's name is its path in the tree.
int FindOversized(const char *root, const git_tree_entry *entry, void *payload)
{
    auto *walk = static_cast<OversizeWalk *>(payload);
    // Returning 0 for a tree lets the walk go on into it.
    if (git_tree_entry_type(entry) != GIT_OBJECT_BLOB)
        return 0;
    size_t size = 0;
    git_object_t type = GIT_OBJECT_INVALID;
    // The header only: the size without reading the blob.
    if (git_odb_read_header(&size, &type, walk->Odb, git_tree_entry_id(entry)) < 0 || qint64(size) <= walk->Limit)
        return 0;
    walk->Found = QByteArray(root) + git_tree_entry_name(entry);
    // A negative return ends the walk at the first blob found over the limit.
    return -1;
}

} // namespace

// With "notes/a.txt" and attempt 2 the mark goes before the last dot, giving "notes/a (conflict D
// 2).txt" with D the day in ISO form; attempt 1 leaves the number out.
QString ConflictSiblingName(const QString &path, const QDate &day, int attempt)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot starts an extension only after the last slash and not as the name's first character,
    // so "dir.v2/readme" and ".profile" get the mark at the end.
    const bool hasExtension = dot > slash + 1;
    QString mark = QStringLiteral(" (conflict %1").arg(day.toString(Qt::ISODate));
    if (attempt > 1)
        mark += u' ' + QString::number(attempt);
    mark += u')';
    return hasExtension ? path.left(dot) + mark + path.mid(dot) : path + mark;
}

ArchiveSync::ArchiveSync(GitArchive &archive, const std::atomic_bool &cancel, std::function<void(int, int)> progress,
                         LoginPrompt askLogin)
    : m_archive(archive), m_cancel(cancel), m_progress(std::move(progress)), m_askLogin(std::move(askLogin))
{
}

// Always returns false, so a step can end with `return Fail(outcome)`. A Problem already set by
// the caller is kept; otherwise a login problem from the callbacks wins over the one read from
// libgit2's error class.
bool ArchiveSync::Fail(SyncOutcome &outcome, int code)
{
    // Set on every failure, so a cancelled sync shows as cancelled whatever error libgit2 gave.
    outcome.Cancelled = m_cancel.load();
    if (outcome.Problem == SyncProblem::None) {
        const git_error *last = git_error_last();
        outcome.Problem =
            m_loginProblem != SyncProblem::None ? m_loginProblem : ProblemOfGitError(code, last ? last->klass : 0);
        // The address that asks for the login: the window asks the user for one and syncs again.
        if (m_loginProblem == SyncProblem::LoginNeeded)
            outcome.Error = m_loginUrl;
    }
    // An Error the caller set, such as a refused reference or a file's name, is not replaced by
    // libgit2's text.
    if (outcome.Error.isEmpty())
        outcome.Error = LastGitError();
    qCWarning(lcHistory) << "sync failed:" << outcome.Error;
    return false;
}

git_remote_callbacks ArchiveSync::Callbacks()
{
    m_credentialAttempts = 0; // counted for each connection
    // Pointers to members rather than values, so what the callbacks write lands straight in this
    // object.
    t_state = {m_archive.Repository(), &m_cancel,   &m_progress,  &m_askLogin, &m_credentialAttempts,
               &m_loginProblem,        &m_loginUrl, &m_userLogin, &m_given,    &m_pushRejected};
    git_remote_callbacks callbacks = GIT_REMOTE_CALLBACKS_INIT;
    callbacks.credentials = Credentials;
    callbacks.transfer_progress = TransferProgress;
    callbacks.push_transfer_progress = PushProgress;
    callbacks.push_update_reference = PushUpdate;
    callbacks.payload = &t_state;
    return callbacks;
}

bool ArchiveSync::Fetch(git_remote *remote, SyncOutcome &outcome)
{
    git_fetch_options options = GIT_FETCH_OPTIONS_INIT;
    options.callbacks = Callbacks();
    // A null refspec list fetches with the remote's configured refspecs, which fill the
    // refs/remotes/origin/ branch that Run reads next; "fetch" is the reflog message.
    if (const int result = git_remote_fetch(remote, nullptr, &options, "fetch"); result < 0)
        return Fail(outcome, result);
    return true;
}

bool ArchiveSync::Push(git_remote *remote, const QByteArray &branch, SyncOutcome &outcome)
{
    // branch is the full reference here, so "refs/heads/main" gives
    // "refs/heads/main:refs/heads/main"; without a leading '+' the update is not forced.
    QByteArray spec = branch + ':' + branch;
    char *specs[] = {spec.data()};
    const git_strarray refspecs{specs, 1};
    git_push_options options = GIT_PUSH_OPTIONS_INIT;
    options.callbacks = Callbacks();
    // Cleared before the call so a refusal left from an earlier push is not taken for one now.
    m_pushRejected.clear();
    if (const int result = git_remote_push(remote, &refspecs, &options); result < 0)
        return Fail(outcome, result);
    if (!m_pushRejected.isEmpty()) {
        outcome.Problem = SyncProblem::Rejected;
        outcome.Error = m_pushRejected;
        // Problem and Error are set first, and Fail keeps them.
        return Fail(outcome);
    }
    return true;
}

bool ArchiveSync::MoveTo(git_commit *target, const QByteArray &branchRef, SyncOutcome &outcome)
{
    git_repository *repository = m_archive.Repository();
    git_tree *tree = nullptr;
    if (git_commit_tree(&tree, target) < 0)
        return Fail(outcome);
    GitTreeHandle owned(tree);
    // Safe: the folder was just committed, so every file the checkout replaces is one the history holds.
    git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
    options.checkout_strategy = GIT_CHECKOUT_SAFE;
    // The checkout comes before the branch moves, so when it fails the branch stays where it was.
    if (git_checkout_tree(repository, reinterpret_cast<git_object *>(tree), &options) < 0)
        return Fail(outcome);
    git_reference *moved = nullptr;
    // Force flag 1 overwrites the branch, and creates it when it had no commit yet; HEAD follows
    // since it names the branch symbolically.
    if (git_reference_create(&moved, repository, branchRef.constData(), git_commit_id(target), 1, "sync") < 0)
        return Fail(outcome);
    git_reference_free(moved);
    outcome.FilesChanged = true;
    return true;
}

bool ArchiveSync::Merge(git_commit *ours, git_commit *theirs, const QByteArray &branchRef, const QString &authorName,
                        const QDate &today, SyncOutcome &outcome)
{
    git_repository *repository = m_archive.Repository();
    git_index *rawIndex = nullptr;
    // Merged into an in-memory index with no working folder involved; conflicts stay in it as
    // entries of stages 1 to 3.
    if (git_merge_commits(&rawIndex, repository, ours, theirs, nullptr) < 0)
        return Fail(outcome);
    GitIndexHandle index(rawIndex);

    // Each tip both sides changed: theirs keeps the name, ours goes beside it; one side's deletion loses to
    // the other side's change, so no text is ever dropped.
    struct Resolution
    {
        // An owned copy: the entries' path pointers belong to the index, and removing the conflict
        // can release them.
        QByteArray Path;
        git_index_entry Theirs{};
        git_index_entry Ours{};
        bool HasTheirs = false;
        bool HasOurs = false;
    };
    // Conflicts are copied out first so the index is changed only after the iterator is freed.
    QList<Resolution> resolutions;
    git_index_conflict_iterator *rawConflicts = nullptr;
    if (git_index_conflict_iterator_new(&rawConflicts, index.get()) < 0)
        return Fail(outcome);
    const git_index_entry *ancestor = nullptr;
    const git_index_entry *ourEntry = nullptr;
    const git_index_entry *theirEntry = nullptr;
    while (git_index_conflict_next(&ancestor, &ourEntry, &theirEntry, rawConflicts) == 0) {
        Resolution resolution;
        // A tip deleted on one side has no entry for that side, so the path comes from whichever
        // side still has it.
        resolution.Path = (ourEntry ? ourEntry : theirEntry)->path;
        if (theirEntry) {
            resolution.Theirs = *theirEntry;
            resolution.HasTheirs = true;
        }
        if (ourEntry) {
            resolution.Ours = *ourEntry;
            resolution.HasOurs = true;
        }
        resolutions.append(resolution);
    }
    git_index_conflict_iterator_free(rawConflicts);

    for (Resolution &resolution : resolutions) {
        git_index_conflict_remove(index.get(), resolution.Path.constData());
        // Theirs keeps the name; when they deleted the tip, ours is kept instead, so a deletion
        // never wins over a change.
        git_index_entry kept = resolution.HasTheirs ? resolution.Theirs : resolution.Ours;
        // Points at the owned copy rather than the index's old path.
        kept.path = resolution.Path.constData();
        kept.flags = 0; // stage 0: resolved
        if (git_index_add(index.get(), &kept) < 0)
            return Fail(outcome);
        // Only a tip changed on both sides needs our version kept as a second file.
        if (!(resolution.HasTheirs && resolution.HasOurs))
            continue;
        const QString tip = DecodeFileName(resolution.Path);
        QString sibling;
        // Tries attempt 1, 2 and so on until the name is free at stage 0, so neither an earlier
        // sibling nor a tip already so named is overwritten.
        for (int attempt = 1; sibling.isEmpty() || git_index_get_bypath(index.get(), EncodeFileName(sibling), 0);
             ++attempt)
            sibling = ConflictSiblingName(tip, today, attempt);
        const QByteArray siblingPath = EncodeFileName(sibling);
        // Our blob id and mode under the new name; the file's content is never read.
        git_index_entry mine = resolution.Ours;
        mine.path = siblingPath.constData();
        mine.flags = 0;
        if (git_index_add(index.get(), &mine) < 0)
            return Fail(outcome);
        outcome.Conflicts.append({tip, sibling});
    }

    git_oid treeId;
    // Writing the tree fails while any conflict is left, which is why each one was resolved above.
    if (git_index_write_tree_to(&treeId, index.get(), repository) < 0)
        return Fail(outcome);
    git_tree *tree = nullptr;
    if (git_tree_lookup(&tree, repository, &treeId) < 0)
        return Fail(outcome);
    GitTreeHandle ownedTree(tree);
    git_signature *signature = nullptr;
    const QByteArray name = HistoryAuthorName(authorName).toUtf8();
    const QByteArray email = m_archive.AuthorEmail().toUtf8();
    if (git_signature_now(&signature, name.constData(), email.constData()) < 0)
        return Fail(outcome);
    GitSignatureHandle ownedSignature(signature);
    // Ours is the first parent, so the branch's own history stays first.
    const git_commit *parents[] = {ours, theirs};
    git_oid mergeId;
    // The null reference name means no branch is touched here; MoveTo checks the tree out and only
    // then moves the branch.
    if (git_commit_create(&mergeId, repository, nullptr, signature, signature, nullptr,
                          "Sync: merge the changes of the other machines\n", tree, 2, parents) < 0)
        return Fail(outcome);
    git_commit *merge = nullptr;
    if (git_commit_lookup(&merge, repository, &mergeId) < 0)
        return Fail(outcome);
    GitCommitHandle ownedMerge(merge);
    return MoveTo(merge, branchRef, outcome);
}

bool ArchiveSync::Oversized(git_commit *incoming, SyncOutcome &outcome)
{
    git_odb *rawOdb = nullptr;
    git_tree *rawTree = nullptr;
    if (git_repository_odb(&rawOdb, m_archive.Repository()) < 0 || git_commit_tree(&rawTree, incoming) < 0) {
        git_odb_free(rawOdb);
        Fail(outcome);
        return true;
    }
    GitTreeHandle tree(rawTree);
    OversizeWalk walk{rawOdb, m_archive.FileSizeLimit(), {}};
    git_tree_walk(tree.get(), GIT_TREEWALK_PRE, FindOversized, &walk);
    git_odb_free(rawOdb);
    if (walk.Found.isEmpty())
        return false;
    outcome.Problem = SyncProblem::TooLarge;
    // The file's name in the folder's own form is the detail the user sees.
    outcome.Error = DecodeFileName(walk.Found);
    Fail(outcome);
    return true;
}

GitRemoteHandle ArchiveSync::Origin(const QByteArray &address, SyncOutcome &outcome)
{
    git_repository *repository = m_archive.Repository();
    git_remote *rawRemote = nullptr;
    // An origin already pointing at `address` is used as found; one pointing elsewhere is
    // rewritten in the configuration and looked up again below.
    if (git_remote_lookup(&rawRemote, repository, "origin") == 0 && address != git_remote_url(rawRemote)) {
        git_remote_free(rawRemote);
        rawRemote = nullptr;
        if (git_remote_set_url(repository, "origin", address.constData()) < 0) {
            Fail(outcome);
            return {};
        }
    }
    // Reached with no remote when origin was missing or its URL was just changed: it is looked up
    // again, and created with the address only when that fails.
    if (!rawRemote && git_remote_lookup(&rawRemote, repository, "origin") < 0 &&
        git_remote_create(&rawRemote, repository, "origin", address.constData()) < 0) {
        Fail(outcome);
        return {};
    }
    return GitRemoteHandle(rawRemote);
}

SyncOutcome ArchiveSync::Run(const QString &remoteAddress, const QString &authorName, const QDate &today)
{
    SyncOutcome outcome;
    git_repository *repository = m_archive.Repository();
    // The full name, "refs/heads/<name>", serves both the local branch and the push.
    const QByteArray branchRef = BranchOfHead(repository);
    if (branchRef.isEmpty()) {
        outcome.Problem = SyncProblem::DetachedHead;
        outcome.Error = QStringLiteral("The archive's repository is on no branch (a detached HEAD): nothing to sync");
        return outcome;
    }
    // Checked before anything is recorded: libgit2 takes a missing folder for an unknown kind of URL.
    const QString expanded = ExpandRemoteAddress(remoteAddress, QDir::homePath());
    outcome.Problem = CheckRemoteAddress(expanded);
    if (outcome.Problem != SyncProblem::None) {
        outcome.Error = expanded;
        return outcome;
    }
    // Changes made outside the program are part of what the other machines should get.
    QString error;
    if (!m_archive.Commit({QStringLiteral("Record the changes made outside Snipvault"), {}, authorName, true}, error)) {
        const GitArchive::Refusal refusal = m_archive.LastRefusal();
        // A refusal the archive explains keeps its problem and detail; any other commit failure
        // becomes Other with the error text.
        outcome.Problem = refusal.Problem == SyncProblem::None ? SyncProblem::Other : refusal.Problem;
        outcome.Error = refusal.Problem == SyncProblem::None ? error : refusal.Detail;
        return outcome;
    }

    // The address reaches libgit2 through EncodeFileName, the same conversion the archive's paths
    // use.
    const GitRemoteHandle remote = Origin(EncodeFileName(expanded), outcome);
    if (!remote)
        return outcome;
    if (!Fetch(remote.get(), outcome))
        return outcome;

    // "refs/heads/main" gives "main", so the fetched tip is read from "refs/remotes/origin/main".
    const QByteArray branch = branchRef.mid(int(qstrlen("refs/heads/")));
    const GitCommitHandle theirs = CommitOf(repository, "refs/remotes/origin/" + branch);
    const GitCommitHandle ours = CommitOf(repository, branchRef);
    // No local commit yet: the remote's tip is taken as it is, after the size check.
    if (theirs && !ours) {
        if (Oversized(theirs.get(), outcome) || !MoveTo(theirs.get(), branchRef, outcome))
            return outcome;
    } else if (theirs && ours && !git_oid_equal(git_commit_id(theirs.get()), git_commit_id(ours.get()))) {
        git_oid base;
        // False when the two histories share no commit; such tips are merged like diverged ones.
        const bool related =
            git_merge_base(&base, repository, git_commit_id(ours.get()), git_commit_id(theirs.get())) == 0;
        if (related && git_oid_equal(&base, git_commit_id(theirs.get()))) {
            // Only this machine has news: nothing to take in.
        } else if (Oversized(theirs.get(), outcome)) {
            return outcome;
        } else if (related && git_oid_equal(&base, git_commit_id(ours.get()))) {
            if (!MoveTo(theirs.get(), branchRef, outcome))
                return outcome;
        } else if (!Merge(ours.get(), theirs.get(), branchRef, authorName, today, outcome)) {
            return outcome;
        }
    }
    // Pushed only when the branch now has a commit; when neither side has one there is nothing to
    // send.
    if (CommitOf(repository, branchRef) && !Push(remote.get(), branchRef, outcome))
        return outcome;
    // The server took the login the user typed: Git's credential helpers keep it, when the user has any.
    if (m_userLogin && m_given)
        StoreInCredentialHelpers(ConfiguredHelpers(repository), QUrl(m_loginUrl), *m_given);
    // Ok is set only here, once every step before has passed.
    outcome.Ok = true;
    return outcome;
}
