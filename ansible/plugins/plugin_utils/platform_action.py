# -*- coding: utf-8 -*-
# The action behind each module of the collection: a task names one module
# whatever the host, and the host runs the form it can, the Python module
# where the connection's shell is a POSIX one, the PowerShell module of the
# same name with "win_" in front on Windows. (Ansible would otherwise take
# either file of a name shared by a .py and a .ps1.)

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.plugins.action import ActionBase

COLLECTION = 'zandel.profiles.'


def module_for(name, shell_family):
    """The module a host with that shell runs for the task's module."""
    return COLLECTION + ('win_' + name if shell_family == 'powershell' else name)


class PlatformAction(ActionBase):
    """Runs the module Name on the host in its platform's form."""

    TRANSFERS_FILES = False
    Name = None

    def run(self, tmp=None, task_vars=None):
        self._supports_check_mode = True
        self._supports_async = True
        result = super(PlatformAction, self).run(tmp, task_vars)
        del tmp
        module = module_for(self.Name, self._connection._shell.SHELL_FAMILY)
        result.update(self._execute_module(module_name=module, module_args=self._task.args,
                                           task_vars=task_vars,
                                           wrap_async=self._task.async_val))
        if not self._task.async_val:
            self._remove_tmp_path(self._connection._shell.tmpdir)
        return result
