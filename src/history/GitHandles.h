#pragma once

#include <QString>

#include <git2.h>
#include <memory>

// Owning handles for the libgit2 objects this subsystem uses: each frees its object with the matching call.
template <typename T, void (*Free)(T *)> struct GitFree
{
    void operator()(T *object) const { Free(object); }
};
template <typename T, void (*Free)(T *)> using GitHandle = std::unique_ptr<T, GitFree<T, Free>>;

using GitRepositoryHandle = GitHandle<git_repository, git_repository_free>;
using GitIndexHandle = GitHandle<git_index, git_index_free>;
using GitTreeHandle = GitHandle<git_tree, git_tree_free>;
using GitCommitHandle = GitHandle<git_commit, git_commit_free>;
using GitReferenceHandle = GitHandle<git_reference, git_reference_free>;
using GitSignatureHandle = GitHandle<git_signature, git_signature_free>;
using GitConfigHandle = GitHandle<git_config, git_config_free>;
using GitRevwalkHandle = GitHandle<git_revwalk, git_revwalk_free>;
using GitDiffHandle = GitHandle<git_diff, git_diff_free>;
using GitBlobHandle = GitHandle<git_blob, git_blob_free>;
using GitTreeEntryHandle = GitHandle<git_tree_entry, git_tree_entry_free>;
using GitRemoteHandle = GitHandle<git_remote, git_remote_free>;
using GitAnnotatedCommitHandle = GitHandle<git_annotated_commit, git_annotated_commit_free>;

/// libgit2's text for the last failure on this thread, or `fallback` when it gave none.
inline QString LastGitError(const QString &fallback = QStringLiteral("Unknown Git error"))
{
    const git_error *error = git_error_last();
    return error && error->message ? QString::fromUtf8(error->message).trimmed() : fallback;
}

/// Opens libgit2 at the first call, from any thread (GitLoader.cpp). False when it cannot be opened, with the
/// loader's reason in `error`: the history is then off, and nothing calls into libgit2.
bool GitLibraryLoaded(QString *error = nullptr);

// Keeps libgit2 set up while any user of this subsystem lives (its init and shutdown are counted). Without the
// library it sets nothing up, and its users ask Loaded() before any other call.
class GitLibrary final
{
public:
    GitLibrary() : m_loaded(GitLibraryLoaded())
    {
        if (m_loaded)
            git_libgit2_init();
    }
    ~GitLibrary()
    {
        if (m_loaded)
            git_libgit2_shutdown();
    }
    GitLibrary(const GitLibrary &other) : m_loaded(other.m_loaded)
    {
        if (m_loaded)
            git_libgit2_init();
    }
    GitLibrary &operator=(const GitLibrary &) = default; // the library is the process's: both say the same

    bool Loaded() const { return m_loaded; }

private:
    bool m_loaded = false;
};
