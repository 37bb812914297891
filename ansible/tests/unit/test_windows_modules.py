# -*- coding: utf-8 -*-
# What can be checked of the PowerShell modules without Windows: that a task
# naming a module runs its PowerShell form on a Windows host and its Python
# form elsewhere, and that Ansible finds every module utility the PowerShell
# forms require when it packs them. (They run only on Windows, under
# Ansible's PowerShell wrapper.)

import os
import unittest

from ansible.executor.powershell.module_manifest import PSModuleDepFinder
from ansible_collections.zandel.profiles.plugins.plugin_utils.platform_action import module_for

# Ansible's loader takes the collections from ANSIBLE_COLLECTIONS_PATH.
from ansible.plugins.loader import module_loader

COLLECTIONS = os.environ['ANSIBLE_COLLECTIONS_PATH']
MODULES = os.path.join(COLLECTIONS, 'ansible_collections', 'zandel', 'profiles', 'plugins',
                       'modules')


class WindowsModules(unittest.TestCase):

    def test_a_windows_host_runs_the_powershell_form(self):
        for name in ('profile', 'apply'):
            for shell, module, suffix in (('powershell', 'win_' + name, '.ps1'),
                                          ('sh', name, '.py')):
                with self.subTest(name=name, shell=shell):
                    self.assertEqual(module_for(name, shell), 'zandel.profiles.' + module)
                    # What the connection asks for: PowerShell ones prefer .ps1,
                    # the others take any file of the name.
                    found = module_loader.find_plugin_with_context(
                        module_for(name, shell), mod_type='.ps1' if shell == 'powershell' else '')
                    self.assertTrue(found.resolved, module)
                    self.assertEqual(os.path.basename(found.plugin_resolved_path), module + suffix)

    def test_every_utility_they_require_is_found(self):
        for name in ('profile', 'apply'):
            with self.subTest(name=name):
                finder = PSModuleDepFinder()
                with open(os.path.join(MODULES, 'win_%s.ps1' % name), 'rb') as source:
                    finder.scan_module(source.read(),
                                       fqn='ansible_collections.zandel.profiles.plugins.modules.'
                                       'win_' + name)
                self.assertEqual(sorted(finder.ps_modules), [
                    'Ansible.ModuleUtils.ArgvParser',
                    'ansible_collections.zandel.profiles.plugins.module_utils.ZandelCli'])
                self.assertEqual(sorted(finder.cs_utils_module), ['Ansible.Basic'])


if __name__ == '__main__':
    unittest.main()
