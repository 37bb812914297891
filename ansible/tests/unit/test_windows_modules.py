# -*- coding: utf-8 -*-
# What can be checked of the PowerShell modules without Windows: that a
# Windows host gets them under the same names as the Python modules, and that
# Ansible finds every module utility they require when it packs them. (They
# run only on Windows, under Ansible's PowerShell wrapper.)

import os
import unittest

from ansible.executor.powershell.module_manifest import PSModuleDepFinder

# Ansible's loader takes the collections from ANSIBLE_COLLECTIONS_PATH.
from ansible.plugins.loader import module_loader

COLLECTIONS = os.environ['ANSIBLE_COLLECTIONS_PATH']
MODULES = os.path.join(COLLECTIONS, 'ansible_collections', 'zandel', 'profiles', 'plugins',
                       'modules')


class WindowsModules(unittest.TestCase):

    def test_a_windows_host_gets_the_powershell_module_of_the_same_name(self):
        for name in ('profile', 'apply'):
            with self.subTest(name=name):
                for suffix in ('.ps1', '.py'):
                    found = module_loader.find_plugin_with_context('zandel.profiles.' + name,
                                                                   mod_type=suffix)
                    self.assertTrue(found.resolved, name + suffix)
                    self.assertEqual(os.path.basename(found.plugin_resolved_path), name + suffix)

    def test_every_utility_they_require_is_found(self):
        for name in ('profile', 'apply'):
            with self.subTest(name=name):
                finder = PSModuleDepFinder()
                with open(os.path.join(MODULES, name + '.ps1'), 'rb') as source:
                    finder.scan_module(source.read(),
                                       fqn='ansible_collections.zandel.profiles.plugins.modules.'
                                       + name)
                self.assertEqual(sorted(finder.ps_modules), [
                    'Ansible.ModuleUtils.ArgvParser',
                    'ansible_collections.zandel.profiles.plugins.module_utils.ZandelCli'])
                self.assertEqual(sorted(finder.cs_utils_module), ['Ansible.Basic'])


if __name__ == '__main__':
    unittest.main()
