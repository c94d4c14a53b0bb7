// libgit2 loaded when the history first needs it, not with the program: a start without history then maps none
// of its libraries (TLS, SSH, Kerberos and the rest, a dozen in all). Each libgit2 function the program and its
// tests call is defined here; the library's file name follows the version found at configure time.
#include "controls/LateLibrary.h"
#include "history/GitHandles.h"

#include <git2.h>

namespace {

LateLibrary &Libgit2()
{
    static LateLibrary library(SNV_LIBGIT2_SONAME, "SNV_LIBGIT2_FILE");
    return library;
}

} // namespace

bool GitLibraryLoaded(QString *error)
{
    const bool loaded = Libgit2().Load();
    if (!loaded && error)
        *error = Libgit2().Error();
    return loaded;
}

#define SNV_GIT_FORWARD(name, ...) SNV_LATE_FORWARD(Libgit2(), name, __VA_ARGS__)

extern "C" {

void git_blob_free(git_blob *blob)
{
    SNV_GIT_FORWARD(git_blob_free, blob);
}

int git_blob_lookup(git_blob **blob, git_repository *repo, const git_oid *id)
{
    SNV_GIT_FORWARD(git_blob_lookup, blob, repo, id);
}

const void *git_blob_rawcontent(const git_blob *blob)
{
    SNV_GIT_FORWARD(git_blob_rawcontent, blob);
}

git_object_size_t git_blob_rawsize(const git_blob *blob)
{
    SNV_GIT_FORWARD(git_blob_rawsize, blob);
}

int git_checkout_tree(git_repository *repo, const git_object *treeish, const git_checkout_options *opts)
{
    SNV_GIT_FORWARD(git_checkout_tree, repo, treeish, opts);
}

const git_signature *git_commit_author(const git_commit *commit)
{
    SNV_GIT_FORWARD(git_commit_author, commit);
}

int git_commit_create(git_oid *id, git_repository *repo, const char *update_ref, const git_signature *author,
                      const git_signature *committer, const char *message_encoding, const char *message,
                      const git_tree *tree, size_t parent_count, const git_commit *parents[])
{
    SNV_GIT_FORWARD(git_commit_create, id, repo, update_ref, author, committer, message_encoding, message, tree,
                    parent_count, parents);
}

void git_commit_free(git_commit *commit)
{
    SNV_GIT_FORWARD(git_commit_free, commit);
}

const git_oid *git_commit_id(const git_commit *commit)
{
    SNV_GIT_FORWARD(git_commit_id, commit);
}

int git_commit_lookup(git_commit **commit, git_repository *repo, const git_oid *id)
{
    SNV_GIT_FORWARD(git_commit_lookup, commit, repo, id);
}

const char *git_commit_message(const git_commit *commit)
{
    SNV_GIT_FORWARD(git_commit_message, commit);
}

int git_commit_parent(git_commit **out, const git_commit *commit, unsigned int n)
{
    SNV_GIT_FORWARD(git_commit_parent, out, commit, n);
}

unsigned int git_commit_parentcount(const git_commit *commit)
{
    SNV_GIT_FORWARD(git_commit_parentcount, commit);
}

const char *git_commit_summary(git_commit *commit)
{
    SNV_GIT_FORWARD(git_commit_summary, commit);
}

int git_commit_tree(git_tree **tree_out, const git_commit *commit)
{
    SNV_GIT_FORWARD(git_commit_tree, tree_out, commit);
}

const git_oid *git_commit_tree_id(const git_commit *commit)
{
    SNV_GIT_FORWARD(git_commit_tree_id, commit);
}

void git_config_free(git_config *cfg)
{
    SNV_GIT_FORWARD(git_config_free, cfg);
}

int git_config_get_bool(int *out, const git_config *cfg, const char *name)
{
    SNV_GIT_FORWARD(git_config_get_bool, out, cfg, name);
}

int git_config_get_string(const char **out, const git_config *cfg, const char *name)
{
    SNV_GIT_FORWARD(git_config_get_string, out, cfg, name);
}

void git_config_iterator_free(git_config_iterator *iter)
{
    SNV_GIT_FORWARD(git_config_iterator_free, iter);
}

int git_config_multivar_iterator_new(git_config_iterator **out, const git_config *cfg, const char *name,
                                     const char *regexp)
{
    SNV_GIT_FORWARD(git_config_multivar_iterator_new, out, cfg, name, regexp);
}

int git_config_next(git_config_entry **entry, git_config_iterator *iter)
{
    SNV_GIT_FORWARD(git_config_next, entry, iter);
}

int git_config_set_bool(git_config *cfg, const char *name, int value)
{
    SNV_GIT_FORWARD(git_config_set_bool, cfg, name, value);
}

int git_config_set_string(git_config *cfg, const char *name, const char *value)
{
    SNV_GIT_FORWARD(git_config_set_string, cfg, name, value);
}

int git_credential_ssh_key_from_agent(git_credential **out, const char *username)
{
    SNV_GIT_FORWARD(git_credential_ssh_key_from_agent, out, username);
}

int git_credential_username_new(git_credential **out, const char *username)
{
    SNV_GIT_FORWARD(git_credential_username_new, out, username);
}

int git_credential_userpass_plaintext_new(git_credential **out, const char *username, const char *password)
{
    SNV_GIT_FORWARD(git_credential_userpass_plaintext_new, out, username, password);
}

int git_diff_buffers(const void *old_buffer, size_t old_len, const char *old_as_path, const void *new_buffer,
                     size_t new_len, const char *new_as_path, const git_diff_options *options, git_diff_file_cb file_cb,
                     git_diff_binary_cb binary_cb, git_diff_hunk_cb hunk_cb, git_diff_line_cb line_cb, void *payload)
{
    SNV_GIT_FORWARD(git_diff_buffers, old_buffer, old_len, old_as_path, new_buffer, new_len, new_as_path, options,
                    file_cb, binary_cb, hunk_cb, line_cb, payload);
}

int git_diff_find_similar(git_diff *diff, const git_diff_find_options *options)
{
    SNV_GIT_FORWARD(git_diff_find_similar, diff, options);
}

void git_diff_free(git_diff *diff)
{
    SNV_GIT_FORWARD(git_diff_free, diff);
}

const git_diff_delta *git_diff_get_delta(const git_diff *diff, size_t idx)
{
    SNV_GIT_FORWARD(git_diff_get_delta, diff, idx);
}

size_t git_diff_num_deltas(const git_diff *diff)
{
    SNV_GIT_FORWARD(git_diff_num_deltas, diff);
}

int git_diff_tree_to_tree(git_diff **diff, git_repository *repo, git_tree *old_tree, git_tree *new_tree,
                          const git_diff_options *opts)
{
    SNV_GIT_FORWARD(git_diff_tree_to_tree, diff, repo, old_tree, new_tree, opts);
}

const git_error *git_error_last(void)
{
    SNV_GIT_FORWARD(git_error_last);
}

int git_index_add(git_index *index, const git_index_entry *source_entry)
{
    SNV_GIT_FORWARD(git_index_add, index, source_entry);
}

int git_index_add_all(git_index *index, const git_strarray *pathspec, unsigned int flags,
                      git_index_matched_path_cb callback, void *payload)
{
    SNV_GIT_FORWARD(git_index_add_all, index, pathspec, flags, callback, payload);
}

int git_index_add_bypath(git_index *index, const char *path)
{
    SNV_GIT_FORWARD(git_index_add_bypath, index, path);
}

void git_index_conflict_iterator_free(git_index_conflict_iterator *iterator)
{
    SNV_GIT_FORWARD(git_index_conflict_iterator_free, iterator);
}

int git_index_conflict_iterator_new(git_index_conflict_iterator **iterator_out, git_index *index)
{
    SNV_GIT_FORWARD(git_index_conflict_iterator_new, iterator_out, index);
}

int git_index_conflict_next(const git_index_entry **ancestor_out, const git_index_entry **our_out,
                            const git_index_entry **their_out, git_index_conflict_iterator *iterator)
{
    SNV_GIT_FORWARD(git_index_conflict_next, ancestor_out, our_out, their_out, iterator);
}

int git_index_conflict_remove(git_index *index, const char *path)
{
    SNV_GIT_FORWARD(git_index_conflict_remove, index, path);
}

size_t git_index_entrycount(const git_index *index)
{
    SNV_GIT_FORWARD(git_index_entrycount, index);
}

int git_index_find_prefix(size_t *at_pos, git_index *index, const char *prefix)
{
    SNV_GIT_FORWARD(git_index_find_prefix, at_pos, index, prefix);
}

void git_index_free(git_index *index)
{
    SNV_GIT_FORWARD(git_index_free, index);
}

const git_index_entry *git_index_get_byindex(git_index *index, size_t n)
{
    SNV_GIT_FORWARD(git_index_get_byindex, index, n);
}

const git_index_entry *git_index_get_bypath(git_index *index, const char *path, int stage)
{
    SNV_GIT_FORWARD(git_index_get_bypath, index, path, stage);
}

int git_index_read(git_index *index, int force)
{
    SNV_GIT_FORWARD(git_index_read, index, force);
}

int git_index_remove_bypath(git_index *index, const char *path)
{
    SNV_GIT_FORWARD(git_index_remove_bypath, index, path);
}

int git_index_remove_directory(git_index *index, const char *dir, int stage)
{
    SNV_GIT_FORWARD(git_index_remove_directory, index, dir, stage);
}

int git_index_update_all(git_index *index, const git_strarray *pathspec, git_index_matched_path_cb callback,
                         void *payload)
{
    SNV_GIT_FORWARD(git_index_update_all, index, pathspec, callback, payload);
}

int git_index_write(git_index *index)
{
    SNV_GIT_FORWARD(git_index_write, index);
}

int git_index_write_tree(git_oid *out, git_index *index)
{
    SNV_GIT_FORWARD(git_index_write_tree, out, index);
}

int git_index_write_tree_to(git_oid *out, git_index *index, git_repository *repo)
{
    SNV_GIT_FORWARD(git_index_write_tree_to, out, index, repo);
}

int git_libgit2_init(void)
{
    SNV_GIT_FORWARD(git_libgit2_init);
}

int git_libgit2_shutdown(void)
{
    SNV_GIT_FORWARD(git_libgit2_shutdown);
}

int git_merge_base(git_oid *out, git_repository *repo, const git_oid *one, const git_oid *two)
{
    SNV_GIT_FORWARD(git_merge_base, out, repo, one, two);
}

int git_merge_commits(git_index **out, git_repository *repo, const git_commit *our_commit,
                      const git_commit *their_commit, const git_merge_options *opts)
{
    SNV_GIT_FORWARD(git_merge_commits, out, repo, our_commit, their_commit, opts);
}

void git_object_free(git_object *object)
{
    SNV_GIT_FORWARD(git_object_free, object);
}

const git_oid *git_object_id(const git_object *obj)
{
    SNV_GIT_FORWARD(git_object_id, obj);
}

void git_odb_free(git_odb *db)
{
    SNV_GIT_FORWARD(git_odb_free, db);
}

int git_odb_read_header(size_t *len_out, git_object_t *type_out, git_odb *db, const git_oid *id)
{
    SNV_GIT_FORWARD(git_odb_read_header, len_out, type_out, db, id);
}

int git_oid_equal(const git_oid *a, const git_oid *b)
{
    SNV_GIT_FORWARD(git_oid_equal, a, b);
}

char *git_oid_tostr(char *out, size_t n, const git_oid *id)
{
    SNV_GIT_FORWARD(git_oid_tostr, out, n, id);
}

int git_reference_create(git_reference **out, git_repository *repo, const char *name, const git_oid *id, int force,
                         const char *log_message)
{
    SNV_GIT_FORWARD(git_reference_create, out, repo, name, id, force, log_message);
}

void git_reference_free(git_reference *ref)
{
    SNV_GIT_FORWARD(git_reference_free, ref);
}

int git_reference_lookup(git_reference **out, git_repository *repo, const char *name)
{
    SNV_GIT_FORWARD(git_reference_lookup, out, repo, name);
}

int git_reference_peel(git_object **out, const git_reference *ref, git_object_t type)
{
    SNV_GIT_FORWARD(git_reference_peel, out, ref, type);
}

const char *git_reference_symbolic_target(const git_reference *ref)
{
    SNV_GIT_FORWARD(git_reference_symbolic_target, ref);
}

git_reference_t git_reference_type(const git_reference *ref)
{
    SNV_GIT_FORWARD(git_reference_type, ref);
}

int git_remote_create(git_remote **out, git_repository *repo, const char *name, const char *url)
{
    SNV_GIT_FORWARD(git_remote_create, out, repo, name, url);
}

int git_remote_fetch(git_remote *remote, const git_strarray *refspecs, const git_fetch_options *opts,
                     const char *reflog_message)
{
    SNV_GIT_FORWARD(git_remote_fetch, remote, refspecs, opts, reflog_message);
}

void git_remote_free(git_remote *remote)
{
    SNV_GIT_FORWARD(git_remote_free, remote);
}

int git_remote_lookup(git_remote **out, git_repository *repo, const char *name)
{
    SNV_GIT_FORWARD(git_remote_lookup, out, repo, name);
}

int git_remote_push(git_remote *remote, const git_strarray *refspecs, const git_push_options *opts)
{
    SNV_GIT_FORWARD(git_remote_push, remote, refspecs, opts);
}

int git_remote_set_url(git_repository *repo, const char *remote, const char *url)
{
    SNV_GIT_FORWARD(git_remote_set_url, repo, remote, url);
}

const char *git_remote_url(const git_remote *remote)
{
    SNV_GIT_FORWARD(git_remote_url, remote);
}

int git_repository_config(git_config **out, git_repository *repo)
{
    SNV_GIT_FORWARD(git_repository_config, out, repo);
}

int git_repository_config_snapshot(git_config **out, git_repository *repo)
{
    SNV_GIT_FORWARD(git_repository_config_snapshot, out, repo);
}

void git_repository_free(git_repository *repo)
{
    SNV_GIT_FORWARD(git_repository_free, repo);
}

int git_repository_head(git_reference **out, git_repository *repo)
{
    SNV_GIT_FORWARD(git_repository_head, out, repo);
}

int git_repository_head_detached(git_repository *repo)
{
    SNV_GIT_FORWARD(git_repository_head_detached, repo);
}

int git_repository_index(git_index **out, git_repository *repo)
{
    SNV_GIT_FORWARD(git_repository_index, out, repo);
}

int git_repository_init(git_repository **out, const char *path, unsigned is_bare)
{
    SNV_GIT_FORWARD(git_repository_init, out, path, is_bare);
}

int git_repository_is_bare(const git_repository *repo)
{
    SNV_GIT_FORWARD(git_repository_is_bare, repo);
}

int git_repository_odb(git_odb **out, git_repository *repo)
{
    SNV_GIT_FORWARD(git_repository_odb, out, repo);
}

int git_repository_open(git_repository **out, const char *path)
{
    SNV_GIT_FORWARD(git_repository_open, out, path);
}

int git_repository_open_ext(git_repository **out, const char *path, unsigned int flags, const char *ceiling_dirs)
{
    SNV_GIT_FORWARD(git_repository_open_ext, out, path, flags, ceiling_dirs);
}

const char *git_repository_path(const git_repository *repo)
{
    SNV_GIT_FORWARD(git_repository_path, repo);
}

int git_repository_set_head_detached(git_repository *repo, const git_oid *committish)
{
    SNV_GIT_FORWARD(git_repository_set_head_detached, repo, committish);
}

int git_revparse_single(git_object **out, git_repository *repo, const char *spec)
{
    SNV_GIT_FORWARD(git_revparse_single, out, repo, spec);
}

void git_revwalk_free(git_revwalk *walk)
{
    SNV_GIT_FORWARD(git_revwalk_free, walk);
}

int git_revwalk_new(git_revwalk **out, git_repository *repo)
{
    SNV_GIT_FORWARD(git_revwalk_new, out, repo);
}

int git_revwalk_next(git_oid *out, git_revwalk *walk)
{
    SNV_GIT_FORWARD(git_revwalk_next, out, walk);
}

int git_revwalk_push_head(git_revwalk *walk)
{
    SNV_GIT_FORWARD(git_revwalk_push_head, walk);
}

int git_revwalk_simplify_first_parent(git_revwalk *walk)
{
    SNV_GIT_FORWARD(git_revwalk_simplify_first_parent, walk);
}

void git_signature_free(git_signature *sig)
{
    SNV_GIT_FORWARD(git_signature_free, sig);
}

int git_signature_now(git_signature **out, const char *name, const char *email)
{
    SNV_GIT_FORWARD(git_signature_now, out, name, email);
}

int git_tree_entry_bypath(git_tree_entry **out, const git_tree *root, const char *path)
{
    SNV_GIT_FORWARD(git_tree_entry_bypath, out, root, path);
}

void git_tree_entry_free(git_tree_entry *entry)
{
    SNV_GIT_FORWARD(git_tree_entry_free, entry);
}

const git_oid *git_tree_entry_id(const git_tree_entry *entry)
{
    SNV_GIT_FORWARD(git_tree_entry_id, entry);
}

const char *git_tree_entry_name(const git_tree_entry *entry)
{
    SNV_GIT_FORWARD(git_tree_entry_name, entry);
}

git_object_t git_tree_entry_type(const git_tree_entry *entry)
{
    SNV_GIT_FORWARD(git_tree_entry_type, entry);
}

void git_tree_free(git_tree *tree)
{
    SNV_GIT_FORWARD(git_tree_free, tree);
}

int git_tree_lookup(git_tree **out, git_repository *repo, const git_oid *id)
{
    SNV_GIT_FORWARD(git_tree_lookup, out, repo, id);
}

int git_tree_walk(const git_tree *tree, git_treewalk_mode mode, git_treewalk_cb callback, void *payload)
{
    SNV_GIT_FORWARD(git_tree_walk, tree, mode, callback, payload);
}

} // extern "C"
